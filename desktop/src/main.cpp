#include <iostream>
#include <string>
#include <vector>

#include "app/desktop_main.h"
#include "lib/fatal_stop.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        return korvel::desktop::desktop_main(args, std::cout, std::cerr);
    } catch (const ie::FatalStop& stop) {
        // Bundled data that does not read stops the main thread: its text, and the end.
        std::cerr << stop.what() << "\n";
        return 1;
    }
}
