#pragma once

#include <QObject>

class QWidget;

namespace ulmora {

// The focus events of a control as signals, so that a screen connects its
// enter and leave handlers through General::Conectar like any click. The
// leave signal comes before the control's own focus-out handling (a numeric
// box still shows the text as typed).
class SenalesFoco : public QObject
{
    Q_OBJECT
public:
    // The notifier of `control`, created on first use and owned by it.
    static SenalesFoco* de(QWidget* control);
    // Silences the notifiers of every control inside `pantalla`, for good:
    // a screen being destroyed takes the focus from its box only once its
    // own part is gone, and its handlers must not run on what is left. The
    // base of the screens calls it as it goes.
    static void Detener(QWidget* pantalla);

signals:
    void entrada();
    void salida();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit SenalesFoco(QWidget* control);
};

} // namespace ulmora
