// Opening a web address with no display: there is no browser to show it in, so the user is
// given the address to open elsewhere.

#include <string>

#include "host/message_box.h"
#include "host/platform.h"

void OpenUrl(const char* address, void*) {
  ShowMessageBox(std::string("Cannot open ") + address +
                     ": there is no display. Open the address in a browser.",
                 "Benthorix");
}
