// Request codes of the private message WM_USER (code in wParam, argument in lParam), for every
// window that answers one. They sit with the library because its own windows post some of them.
#pragma once

namespace request {

// The main window (answered by its EvUserCommand).
enum : unsigned {
  UM_PRESS_BUTTON = 0,        // lParam 1-5: mode button 1-5; 6: ShowUpdatedList
  UM_PATROL_NOW = 1,          // patrol file for the selected rows, then the check or the start
  UM_MONTH_MENU = 2,          // rewrite the twelve month items of the menu
  UM_OFFER_PATROL = 10,       // setup mode only: offer a patrol of the new forums
  UM_BROWSE_MODE = 11,        // browse mode, as button 104
  UM_START_PATROL = 12,       // StartPatrol (posted by the patrol-list check)
  UM_TIMER_ON = 13,           // start the ten-second timer
  UM_TIMER_OFF = 14,          // stop the timer
  UM_CAPTION = 15,            // rebuild the frame's caption
  UM_CLOSE = 16,              // close the main window with end code 2
  UM_RESHOW_MODE = 17,        // show the current mode again, all forum groups
  UM_RESHOW_OPTIONS = 18,     // show the mode again and re-check the option radios
  UM_PATROL_STATE = 19,       // lParam 0: a patrol started; 1: the engine's patrol ended
  UM_REFRESH_LIST = 20,       // browse mode, then ShowUpdatedList
  UM_REFRESH_TO_PATROL = 21,  // as 20, then patrol mode
};

// lParam of UM_PATROL_STATE.
enum : long { kPatrolStarted = 0, kPatrolEnded = 1 };

// The log browser's list window.
enum : unsigned {
  UM_LIST_TOGGLE = 2,       // toggle the selection of the item numbered lParam
  UM_LIST_CURRENT = 3,      // make the item numbered lParam the current one
  UM_LIST_VIEW_PICKED = 4,  // open a reader on the numbers the comment tree left in the buffer
  UM_LIST_READ_AT = 5,      // mark read the item whose body offset is lParam
};

// The supplement list.
enum : unsigned {
  UM_HOSOKU_DELETE = 1,  // delete the selected supplement file and refill the list
};

// The new-forum dialog.
enum : unsigned {
  UM_FORUMS_ADDED = 2,  // rebuild the access titles, offer a patrol to the main window, close
};

}  // namespace request
