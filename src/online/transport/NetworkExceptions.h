#pragma once
// Failures of the TCP link's frames, as input/output errors.
#include <exception>
#include <string>

#include "engine/core/Exceptions.h"

namespace Tolvern::Online {

// A frame could not be read or its body not parsed; carries the failure met (`inner`).
class NetworkMessageReadException : public engine::IOException {
public:
    NetworkMessageReadException(const std::string& message, std::exception_ptr inner = nullptr)
        : engine::IOException(message), inner_(std::move(inner)) {}
    std::string TypeName() const override { return "NetworkMessageReadException"; }
    std::string FullTypeName() const override { return "Tolvern.Online.NetworkMessageReadException"; }
    std::exception_ptr Inner() const { return inner_; }

private:
    std::exception_ptr inner_;
};

// A frame could not be written; the message is the JSON text of the message concerned.
class NetworkMessageWriteException : public engine::IOException {
public:
    NetworkMessageWriteException(std::string msg, std::string cause, std::exception_ptr inner = nullptr)
        : engine::IOException(msg), msg_(std::move(msg)), cause_(std::move(cause)), inner_(std::move(inner)) {}
    std::string TypeName() const override { return "NetworkMessageWriteException"; }
    std::string FullTypeName() const override { return "Tolvern.Online.NetworkMessageWriteException"; }
    const std::string& msg() const { return msg_; }
    // What went wrong ("the message is over 32767 bytes", the socket error).
    const std::string& Cause() const { return cause_; }
    std::exception_ptr Inner() const { return inner_; }

private:
    std::string msg_;
    std::string cause_;
    std::exception_ptr inner_;
};

}  // namespace Tolvern::Online
