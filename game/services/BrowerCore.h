// Opens a web page in the system browser. Only http(s) addresses go out;
// on the desktop the system opener gets the address as its one argument,
// never through a shell. The game does not wait for or check the browser.
#pragma once
#include <string_view>

struct BrowerCore {
    // False when the address was refused or no opener could be started.
    static bool OpenUrl(std::string_view url);
};
