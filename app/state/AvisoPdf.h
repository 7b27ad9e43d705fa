#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace ulmora {

// A print run that writes a PDF file shows nothing of it, so the user is told
// where the file is and offered to open it; sheets sent to a printer need no
// word, and a run that could not write its file says so itself. Made before
// the run, asked after it.
class AvisoPdf
{
public:
    AvisoPdf();

    // The PDF file a run wrote whole since, also when it replaced the one of
    // an earlier run; empty when none did.
    QString Escrito() const;
    // When a run wrote a file: says where, after the line `texto` of the
    // string table (`titulo` the message's title), and asks whether to open
    // it; `devolverFoco` puts the keyboard back on the screen before the
    // file opens over it.
    void Ofrecer(int texto, int titulo, const std::function<void()>& devolverFoco) const;

private:
    std::uint64_t m_antes;
};

} // namespace ulmora
