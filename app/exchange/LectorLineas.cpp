#include "exchange/LectorLineas.h"

#include "platform/automation/AutomationError.h"
#include "platform/text/Windows1252.h"

#include <QFileInfo>

namespace ulmora {

namespace {
constexpr qint64 kBloque = 256 * 1024;
}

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
        m_pos = 0;
    }
    m_buffer += mas;
    return true;
}

bool LectorLineas::Siguiente(QString& linea)
{
    for (;;) {
        qsizetype i = m_pos;
        const qsizetype n = m_buffer.size();
        const char* d = m_buffer.constData();
        while (i < n && d[i] != '\r' && d[i] != '\n')
            ++i;
        if (i < n) {
            // A CR at the end of the buffer may be the first half of CR LF.
            if (d[i] == '\r' && i + 1 == n && rellenar())
                continue;
            linea = text::decodeWindows1252(QByteArray::fromRawData(m_buffer.constData() + m_pos, i - m_pos));
            qsizetype fin = i + 1;
            if (m_buffer.at(i) == '\r' && fin < m_buffer.size() && m_buffer.at(fin) == '\n')
                ++fin;
            m_leidos += fin - m_pos;
            m_pos = fin;
            return true;
        }
        if (!rellenar()) {
            if (m_pos >= m_buffer.size())
                return false;
            linea = text::decodeWindows1252(m_buffer.mid(m_pos));
            m_leidos += m_buffer.size() - m_pos;
            m_pos = m_buffer.size();
            return true;
        }
    }
}

} // namespace ulmora
