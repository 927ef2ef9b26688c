/*
 * Feeds NoVisibleDisplay a table of driver and requested names and compares the answers, a null
 * pointer standing for a name that is not there.
 */
#include <gtest/gtest.h>

#include "platform/backend.h"

// SDL's invisible drivers stand in for a display only when asked for by name.
TEST(Display, InvisibleDriversCountAsNoDisplayUnlessAskedFor) {
    struct Case {
        const char* driver;
        const char* requested;
        bool noDisplay;
    } cases[] = {
        {"x11", nullptr, false},     {"wayland", nullptr, false}, {"offscreen", nullptr, true},
        {"dummy", nullptr, true},    {"offscreen", "", true},     {"dummy", "dummy", false},
        {"offscreen", "x11", false}, {nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        // A std::string cannot be built from a null pointer, so a missing name gets a placeholder
        // before the trace text is joined.
        SCOPED_TRACE(std::string(c.driver ? c.driver : "(none)") + " / " +
                     (c.requested ? c.requested : "(unset)"));
        EXPECT_EQ(plat::internal::NoVisibleDisplay(c.driver, c.requested), c.noDisplay);
    }
}
