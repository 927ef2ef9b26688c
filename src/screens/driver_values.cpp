/*
 * Publishes the screens' two flags and the two quit answers by name, passing pointers to the
 * variables themselves.
 */
#include "screens/driver_values.h"

#include "platform/inspect.h"
#include "screens/choosers.h"
#include "screens/quit.h"

void RegisterScreensValues() {
    plat::RegisterInt("quit", &quit);
    plat::RegisterInt("MainMenu", &MainMenu);
    plat::RegisterString("yes", &yes);
    plat::RegisterString("no", &no);
}
