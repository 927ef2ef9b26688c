/*
 * Turns the colon-separated filter into a comma-separated list for the platform's file dialog and
 * returns the path that dialog gives.
 */
#include "screens/file_select.h"

#include "platform/display.h"

std::string fileselect(const std::string& title, const std::string&, const std::string& path,
                       const std::string& filter, const std::string&, int, int save) {
    std::string extensions = filter;
    for (char& c : extensions)
        if (c == ':') c = ',';
    return plat::RequestFile(title, extensions, save != 0, path);
}
