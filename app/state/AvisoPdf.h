#pragma once

#include <QString>

#include <filesystem>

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

// Says where `ruta` was written, after the line `texto` of the string table,
// and asks whether to open it: true for yes. `titulo` is the message's title
// in the string table.
bool PreguntarAbrirPdf(const QString& ruta, int texto, int titulo);

} // namespace ulmora
