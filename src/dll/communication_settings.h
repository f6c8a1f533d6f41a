// TCominit, the communication object of the built-in engine: line settings, access points, the
// service passwords, the engine's state flags, and the load and save of the per-ID ".TUR" file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TInitial;

// A window rectangle in 16-bit coordinates.
struct TRect16 {
  std::int16_t left = 0;
  std::int16_t top = 0;
  std::int16_t right = 0;
  std::int16_t bottom = 0;
  friend bool operator==(const TRect16&, const TRect16&) = default;
};

inline constexpr std::size_t kSoundFileCount = 5;

class TCominit {
 public:
  // `settings` must outlive this object (the main window owns both).
  explicit TCominit(TInitial& settings);

  // Loads the engine settings of the set the engine ID names from its ".TUR" file beside the
  // settings file ("<ID>.TUR" when the engine ID's first word is a valid member ID, else the
  // standard set "MOKTUR.TUR"). Fields missing from the file (all of them when there is none) take
  // their defaults, never the values of the set loaded before; the run-time state flags stay. False
  // when there is no file to read.
  bool Load();
  // Stores them there (whole-file rewrite, mode 0600: the file holds the passwords). False on failure.
  bool Save() const;
  // The ".TUR" path that Load and Save use for the current engine ID.
  std::string TurPath() const;

  TInitial* ini;  // the settings object (first field, as the engine expects)

  // Line settings, filled from the outside terminal's INI file.
  std::string Baudrate = "9600";
  std::string FlowControl = "HARD";  // "XON" or "HARD"
  std::string PortName = "COM1";     // "COM%s"
  std::string ModemInit;
  bool PushPhone = true;     // tone dialling
  bool OutsideLine = false;  // a 0 must be dialled for an outside line
  std::string LowDialNo, LowDialNo2;    // access points of the three host entries
  std::string MidDialNo, MidDialNo2;
  std::string HighDialNo, HighDialNo2;
  std::array<std::string, kSoundFileCount> SoundFiles;

  // Service passwords of member ID 1 and 2: never logged or shown unmasked.
  std::string Password;
  std::string Password2;

  int TcpPort = 23;  // the service's port, beside host_name / host_ip of the settings

  std::string ScrollFile = "scroll.txt";  // the engine's transcript
  std::string PhoneFile = "phone.txt";    // the engine's call record
  std::string TitleForum;                 // code of the forum whose titles just arrived

  bool RetrySkip = false;  // stored in the ".TUR" file; the switches /RETRYSKIP and /RETRY set it

  // Engine state flags, set by the engine and read by the main window's timer.
  bool Busy = false;
  bool SaveEnable = false;
  bool SaveRequest = false;
  bool Online = false;
  bool TitleArrived = false;

  std::array<TRect16, 4> WindowRect{};  // the engine's four windows
  std::uintptr_t MainWindow = 0;        // the main window's handle, for the engine's dialogs
};
