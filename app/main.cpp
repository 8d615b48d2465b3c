/*
 * Passes the arguments to the program's entry routine and returns its status.
 */
#include "app/startup.h"

int main(int argc, char **argv)
{
    return ProgramEntry(argc, argv);
}
