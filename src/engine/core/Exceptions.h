/*
 * Builds a family of exception classes on std::runtime_error, which holds the message text, while
 * virtual functions supply the type names used in logs. One macro writes every class below the
 * root, so they differ only in name, base, qualified name and default message. A handler can
 * therefore catch the root by reference and still print the names of the class that was thrown.
 * Each base must be declared before the classes that derive from it.
 */
#pragma once
// Exceptions with the runtime's type names and messages. Game code catches and logs them
// as "<Type>: <message>"; a few error reports also print the stack text, which may be empty.
#include <stdexcept>
#include <string>

namespace engine {

// Catch this by reference: a handler taking it by value slices the object, and TypeName() then
// answers "Exception" whatever was thrown. Handlers for std::runtime_error or std::exception
// receive these too, but a class derived straight from std::runtime_error, such as
// DiContainer::ZenjectException, passes a handler for this type by.
class Exception : public std::runtime_error {
public:
    // There is no default constructor, so every derived class has to hand a message up.
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // Short runtime type name ("FormatException"), as the log prints it.
    virtual std::string TypeName() const { return "Exception"; }
    // Namespace-qualified runtime type name ("System.FormatException").
    virtual std::string FullTypeName() const { return "System.Exception"; }
    // Returns a copy that may outlive the exception, unlike the pointer from what(). As it is
    // built from a C string, text after an embedded null character is lost.
    std::string Message() const { return what(); }
    // Stack text for "错误信息:"+msg+",错误堆栈:"+stack; never compared, may be empty.
    virtual std::string StackTrace() const { return ""; }
};

// TypeName comes from the class identifier itself through #Name, so renaming a class changes what
// the log prints, whereas FullName is separate text that must be kept in step by hand. For
// example, FormatException() carries "Input string was not in a correct format.", while
// FormatException("bad") carries just "bad"; both answer "FormatException" and
// "System.FormatException". The expansion ends with its own semicolon, so uses need none.
#define TOLVERN_DECLARE_EXCEPTION(Name, Base, FullName, DefaultMessage)            \
    class Name : public Base {                                                     \
    public:                                                                        \
        Name() : Base(DefaultMessage) {}                                           \
        explicit Name(const std::string& message) : Base(message) {}               \
        std::string TypeName() const override { return #Name; }                    \
        std::string FullTypeName() const override { return FullName; }             \
    };

// The Base argument decides which handlers match. ArgumentException also catches its null and
// out-of-range forms, and IOException catches the end-of-stream and file-not-found ones, so a
// handler for a derived type must come before its base's. The rest derive directly from Exception,
// so catching SystemException catches none of the others.
TOLVERN_DECLARE_EXCEPTION(SystemException, Exception, "System.SystemException", "System error.")
TOLVERN_DECLARE_EXCEPTION(ArgumentException, Exception, "System.ArgumentException",
                          "Value does not fall within the expected range.")
TOLVERN_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException, "System.ArgumentNullException",
                          "Value cannot be null.")
TOLVERN_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException,
                          "System.ArgumentOutOfRangeException",
                          "Specified argument was out of the range of valid values.")
TOLVERN_DECLARE_EXCEPTION(FormatException, Exception, "System.FormatException",
                          "Input string was not in a correct format.")
TOLVERN_DECLARE_EXCEPTION(OverflowException, Exception, "System.OverflowException",
                          "Value was either too large or too small.")
TOLVERN_DECLARE_EXCEPTION(InvalidOperationException, Exception, "System.InvalidOperationException",
                          "Operation is not valid due to the current state of the object.")
TOLVERN_DECLARE_EXCEPTION(NotImplementedException, Exception, "System.NotImplementedException",
                          "The method or operation is not implemented.")
TOLVERN_DECLARE_EXCEPTION(NotSupportedException, Exception, "System.NotSupportedException",
                          "Specified method is not supported.")
TOLVERN_DECLARE_EXCEPTION(NullReferenceException, Exception, "System.NullReferenceException",
                          "Object reference not set to an instance of an object.")
TOLVERN_DECLARE_EXCEPTION(KeyNotFoundException, Exception,
                          "System.Collections.Generic.KeyNotFoundException",
                          "The given key was not present in the dictionary.")
TOLVERN_DECLARE_EXCEPTION(IndexOutOfRangeException, Exception, "System.IndexOutOfRangeException",
                          "Index was outside the bounds of the array.")
TOLVERN_DECLARE_EXCEPTION(DivideByZeroException, Exception, "System.DivideByZeroException",
                          "Attempted to divide by zero.")
TOLVERN_DECLARE_EXCEPTION(OperationCanceledException, Exception, "System.OperationCanceledException",
                          "The operation was canceled.")
TOLVERN_DECLARE_EXCEPTION(TimeoutException, Exception, "System.TimeoutException",
                          "The operation has timed out.")
TOLVERN_DECLARE_EXCEPTION(IOException, Exception, "System.IO.IOException", "I/O error occurred.")
TOLVERN_DECLARE_EXCEPTION(EndOfStreamException, IOException, "System.IO.EndOfStreamException",
                          "Unable to read beyond the end of the stream.")
TOLVERN_DECLARE_EXCEPTION(FileNotFoundException, IOException, "System.IO.FileNotFoundException",
                          "Unable to find the specified file.")
TOLVERN_DECLARE_EXCEPTION(CryptographicException, Exception,
                          "System.Security.Cryptography.CryptographicException",
                          "Error occurred during a cryptographic operation.")
TOLVERN_DECLARE_EXCEPTION(WebException, Exception, "System.Net.WebException",
                          "An error occurred while sending the request.")
TOLVERN_DECLARE_EXCEPTION(SocketException, Exception, "System.Net.Sockets.SocketException",
                          "A socket error occurred.")
TOLVERN_DECLARE_EXCEPTION(MissingReferenceException, Exception, "MissingReferenceException",
                          "The object has been destroyed but you are still trying to access it.")

}  // namespace engine
