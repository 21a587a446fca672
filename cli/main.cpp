/*
 * Hands on the arguments after the program's name and the standard streams.
 */
#include "sheet.h"

#include <iostream>
#include <span>

int main(int argc, char **argv)
{
    return tarnwell::cli::run(std::span<char *const>(argv + 1, argv + argc), std::cout, std::cerr);
}
