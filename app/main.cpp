/*
 * Passes the arguments on and exits with the status returned.
 */
#include "tarnwell/application.h"

int main(int argc, char **argv)
{
    return tarnwell::run(argc, argv);
}
