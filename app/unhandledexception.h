// The routine that takes an exception no handler expected: it shows the
// error's message in a dialog, or on stderr when there is no application to
// show one, and returns so that the program can go on.
#pragma once

#include <exception>

void UnhandledException(std::exception_ptr error);
