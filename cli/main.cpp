#include <iostream>

#include "cli/cli_main.h"

int main(int argc, char** argv) { return mirabex::cli::RunCli(argc, argv, std::cout, std::cerr); }
