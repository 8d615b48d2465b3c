// The two framework errors the program raises: a nil object used where one is
// needed, and a profile-library function (or the library) that cannot be found.
#pragma once

#include <stdexcept>
#include <string>

class NilObjectException : public std::runtime_error
{
public:
    explicit NilObjectException(const std::string &what)
        : std::runtime_error("A nil object was used: " + what)
    {
    }
};

class FunctionNotFoundException : public std::runtime_error
{
public:
    FunctionNotFoundException(const std::string &function, const std::string &library)
        : std::runtime_error("Function not found: " + function + " in " + library)
        , m_function(function)
        , m_library(library)
    {
    }
    const std::string &function() const { return m_function; }
    const std::string &library() const { return m_library; }

private:
    std::string m_function;
    std::string m_library;
};
