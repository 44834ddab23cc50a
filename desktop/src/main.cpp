#include <iostream>
#include <string>
#include <vector>

#include "app/desktop_main.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return korvel::desktop::desktop_main(args, std::cout, std::cerr);
}
