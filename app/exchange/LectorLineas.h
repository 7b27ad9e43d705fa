#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ulmora {

// Reads an exchanged file line by line without holding it whole: Windows-1252
// text whose lines end in CR LF, LF or a lone CR; a last line without an end
// counts too. Nothing is trimmed.
class LectorLineas
{
public:
    // Raises an error (53, file not found, or 75) when the file cannot be
    // opened for reading.
    explicit LectorLineas(const QString& ruta);

    // The next line; false at the end. A read failure raises an error.
    bool Siguiente(QString& linea);
    void Cerrar() { m_fichero.close(); }

    // Bytes read so far and the file's size, for progress.
    qint64 leidos() const { return m_leidos; }

private:
    bool rellenar();

    QFile m_fichero;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_leidos = 0;
    bool m_fin = false;
};

} // namespace ulmora
