#include "exchange/LectorLineas.h"

#include "platform/automation/AutomationError.h"
#include "platform/text/Windows1252.h"

#include <QFileInfo>

#include <algorithm>

namespace ulmora {

LectorLineas::LectorLineas(const QString& ruta) : m_fichero(ruta)
{
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.exists())
        // The screens put the program's own "file not found" text before
        // the description: the path is all it needs to add.
        throw automation::Error(automation::ErrorNumber::FileNotFound, QStringLiteral("LectorLineas"), ruta);
    if (info.isDir() || !m_fichero.open(QIODevice::ReadOnly))
        throw automation::Error(75, QStringLiteral("LectorLineas"),
                                QStringLiteral("Path/File access error: ") + ruta);
    // A UTF-8 byte-order mark that an editor put before the first line is no
    // text of it: read as Windows-1252 it would make the first record "ï»¿1347…".
    static constexpr char marca[] = "\xEF\xBB\xBF";
    constexpr qint64 largo = sizeof(marca) - 1;
    if (m_fichero.peek(largo) == QByteArray::fromRawData(marca, largo)) {
        m_fichero.skip(largo);
        m_leidos = largo;
    }
}

bool LectorLineas::rellenar()
{
    if (m_fin)
        return false;
    const QByteArray mas = m_fichero.read(kBloque);
    if (mas.isEmpty()) {
        if (m_fichero.error() != QFileDevice::NoError)
            throw automation::Error(57, QStringLiteral("LectorLineas"),
                                    QStringLiteral("Device I/O error: ") + m_fichero.errorString());
        m_fin = true;
        return false;
    }
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_buscado -= m_pos;
        m_pos = 0;
    }
    m_buffer += mas;
    m_retenidosMaximo = std::max(m_retenidosMaximo, m_buffer.size());
    if (m_seguir && !m_seguir()) {
        m_interrumpido = true;
        m_fin = true;
        return false;
    }
    return true;
}

void LectorLineas::entregar(qsizetype fin, qsizetype siguiente, QString& linea)
{
    m_larga = m_saltando || fin - m_pos > kLineaMaxima;
    if (m_larga)
        linea.clear();
    else
        linea = text::decodeWindows1252(QByteArray::fromRawData(m_buffer.constData() + m_pos, fin - m_pos));
    m_saltando = false;
    m_leidos += siguiente - m_pos;
    m_pos = siguiente;
    m_buscado = siguiente;
}

bool LectorLineas::Siguiente(QString& linea)
{
    m_larga = false;
    if (m_interrumpido)
        return false;
    for (;;) {
        const qsizetype n = m_buffer.size();
        const char* d = m_buffer.constData();
        qsizetype i = m_buscado;
        while (i < n && d[i] != '\r' && d[i] != '\n')
            ++i;
        m_examinados += i - m_buscado;
        m_buscado = i;
        if (i < n) {
            // A CR at the end of the buffer may be the first half of CR LF.
            if (d[i] == '\r' && i + 1 == n && !m_fin) {
                if (rellenar())
                    continue;
                if (m_interrumpido)
                    return false;
            }
            // Here the buffer is still as `d` and `n` saw it: a refill that
            // changed it either continued above or was interrupted.
            qsizetype siguiente = i + 1;
            if (d[i] == '\r' && siguiente < n && d[siguiente] == '\n')
                ++siguiente;
            entregar(i, siguiente, linea);
            return true;
        }
        // No line end yet. Past the longest line, what is held of it is
        // dropped: the rest is only looked through for its end.
        if (n - m_pos > kLineaMaxima) {
            m_saltando = true;
            m_leidos += n - m_pos;
            m_buffer.resize(0); // keeps its room for the next block
            m_pos = 0;
            m_buscado = 0;
        }
        if (!rellenar()) {
            if (m_interrumpido)
                return false;
            if (m_pos >= m_buffer.size() && !m_saltando)
                return false;
            entregar(m_buffer.size(), m_buffer.size(), linea);
            return true;
        }
    }
}

} // namespace ulmora
