#pragma once

#include <QString>

#include <filesystem>
#include <functional>

namespace ulmora {

// A print run that writes a PDF file shows nothing of it, so the user is told
// where the file is and offered to open it; sheets sent to a printer need no
// word. Made before the run, asked after it.
class AvisoPdf
{
public:
    AvisoPdf();

    // The PDF file the run wrote since, also when it overwrote the one of an
    // earlier run; empty when it wrote none.
    QString Escrito() const;
    // When the run wrote a file: says where, after the line `texto` of the
    // string table (`titulo` the message's title), and asks whether to open
    // it; `devolverFoco` puts the keyboard back on the screen before the
    // file opens over it.
    void Ofrecer(int texto, int titulo, const std::function<void()>& devolverFoco) const;

private:
    struct Huella
    {
        QString ruta;
        bool existe = false;
        std::filesystem::file_time_type cambio{};
        bool operator==(const Huella&) const = default;
    };
    static Huella Tomar();

    Huella m_antes;
};

} // namespace ulmora
