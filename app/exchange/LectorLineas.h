#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>

namespace ulmora {

// Reads an exchanged file line by line without holding it whole: Windows-1252
// text whose lines end in CR LF, LF or a lone CR; a last line without an end
// counts too. Nothing is trimmed. Every byte is looked at once, and no more
// than one block and one line are held, whatever the file holds.
class LectorLineas
{
public:
    // Longest line kept, in bytes (a record has 500). A longer one is read
    // on to its end without being held and comes back empty, with larga().
    static constexpr qsizetype kLineaMaxima = 64 * 1024;
    // Bytes read from the file at a time.
    static constexpr qint64 kBloque = 256 * 1024;

    // Raises an error (53, file not found, or 75) when the file cannot be
    // opened for reading.
    explicit LectorLineas(const QString& ruta);

    // The next line; false at the end. A read failure raises an error.
    bool Siguiente(QString& linea);
    void Cerrar() { m_fichero.close(); }

    // The line just given was longer than kLineaMaxima.
    bool larga() const { return m_larga; }

    // Called after each block read, also inside one long line, so that a
    // window can handle its events; when it answers false, reading stops
    // there as if the file ended, and interrumpido() tells so.
    void AlLeerBloque(std::function<bool()> seguir) { m_seguir = std::move(seguir); }
    bool interrumpido() const { return m_interrumpido; }

    // Bytes read so far and the file's size, for progress.
    qint64 leidos() const { return m_leidos; }
    // Bytes looked at in search of line ends, and the most bytes held at once.
    qint64 examinados() const { return m_examinados; }
    qsizetype retenidosMaximo() const { return m_retenidosMaximo; }

private:
    bool rellenar();
    // Gives the line [m_pos, fin) and moves past its end at `siguiente`.
    void entregar(qsizetype fin, qsizetype siguiente, QString& linea);

    QFile m_fichero;
    QByteArray m_buffer;
    qsizetype m_pos = 0;     // start of the current line in the buffer
    qsizetype m_buscado = 0; // the buffer holds no line end between m_pos and here
    bool m_saltando = false; // the current line is too long: its start was dropped
    bool m_larga = false;
    qint64 m_leidos = 0;
    qint64 m_examinados = 0;
    qsizetype m_retenidosMaximo = 0;
    bool m_fin = false;
    bool m_interrumpido = false;
    std::function<bool()> m_seguir;
};

} // namespace ulmora
