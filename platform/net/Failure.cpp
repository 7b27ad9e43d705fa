/*
 * Maps each Failure value to fixed lower-case text through one stateless switch.
 */
#include "platform/net/Failure.h"

namespace net {

QString failureName(Failure failure)
{
    // With no default label, compilers that check enum switches can warn when a new Failure value
    // has no case.
    switch (failure) {
    case Failure::None: return QStringLiteral("none");
    case Failure::InvalidAddress: return QStringLiteral("invalid address");
    case Failure::Connection: return QStringLiteral("connection");
    case Failure::NoAnswer: return QStringLiteral("no answer");
    case Failure::CutShort: return QStringLiteral("cut short");
    case Failure::Timeout: return QStringLiteral("time-out");
    case Failure::Cancelled: return QStringLiteral("cancelled");
    case Failure::Tls: return QStringLiteral("tls");
    case Failure::InsecureRedirect: return QStringLiteral("insecure redirect");
    case Failure::TooLarge: return QStringLiteral("too large");
    case Failure::HttpStatus: return QStringLiteral("http status");
    case Failure::Write: return QStringLiteral("write");
    }
    // Reached only by a value without a case above, such as an arbitrary integer cast to Failure.
    return QStringLiteral("unknown");
}

} // namespace net
