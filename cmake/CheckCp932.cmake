# Narrow literals must compile to Shift-JIS (code page 932): every text of the program is CP932 bytes.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-finput-charset=UTF-8 -fexec-charset=CP932")
check_cxx_source_compiles([=[
static_assert(sizeof("あ") == 3, "two bytes");
static_assert(static_cast<unsigned char>("あ"[0]) == 0x82 && static_cast<unsigned char>("あ"[1]) == 0xA0, "Shift-JIS");
static_assert(static_cast<unsigned char>("ー"[0]) == 0x81 && static_cast<unsigned char>("ー"[1]) == 0x5B, "Shift-JIS");
int main() { return 0; }
]=] MOKTUR_HAVE_CP932_LITERALS)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT MOKTUR_HAVE_CP932_LITERALS)
  message(FATAL_ERROR "The compiler cannot encode narrow literals as CP932 (-fexec-charset=CP932); "
                      "GCC with the C library's iconv is needed.")
endif()
