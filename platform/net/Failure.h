#pragma once

#include <QString>

namespace net {

// Why an exchange ended without an answer that can be used.
enum class Failure {
    None,
    InvalidAddress,   // not an absolute http:// or https:// address
    Connection,       // name lookup, refused connection: nothing reached the server
    NoAnswer,         // the request went out and the connection closed without an answer
    CutShort,         // an answer began and its connection ended before it was whole
    Timeout,          // the exchange took longer, or was silent longer, than allowed
    Cancelled,        // cancel() was called
    Tls,              // the server's certificate or the handshake was refused
    InsecureRedirect, // a redirect the rule forbids (to a less safe address, or any) was refused
    TooLarge,         // the answer grew past the allowed size
    HttpStatus,       // the server answered, but not with a 2xx status (downloads)
    Write,            // the answer could not be written where it was asked
};

// A short English name of the failure, for logs and test output.
QString failureName(Failure failure);

} // namespace net
