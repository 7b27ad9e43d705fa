// Round trips of a catalogue lookup as the program makes them: create the
// class by name, set mdblec, call one member, release.
#include "platform/automation/CreateObject.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

// Runs the lookups one after another, 20,000 unless the first argument gives another count, and
// keeps the time of each as well as that of the whole loop. The total gives the rate, and the
// sorted single times give the median and the 99th percentile by position.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString lec = QCoreApplication::applicationDirPath() + QStringLiteral("/Tablas/347Lec.mdb");
    const int requests = argc > 1 ? std::atoi(argv[1]) : 20000;

    auto roundTrip = [&](int i) {
        automation::Object o = automation::CreateObject(QStringLiteral("Tesmarn.cDatosGenerales"));
        o.put(QStringLiteral("mdblec"), lec);
        // The codes cycle through 01 to 52: i = 0 gives "01", i = 51 gives "52" and i = 52 starts
        // again at "01".
        const QString code = QStringLiteral("%1").arg(1 + i % 52, 2, 10, QLatin1Char('0'));
        return o.call(QStringLiteral("ObtenerNombreProvincia"), {code, automation::Variant(std::int32_t(0))});
    };
    for (int i = 0; i < 200; ++i) // warm the library and the handle cache
        roundTrip(i);

    std::vector<double> micros;
    // Reserved before the clock starts, so that the vector never grows inside the measured loop.
    micros.reserve(std::size_t(requests));
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < requests; ++i) {
        QElapsedTimer one;
        one.start();
        roundTrip(i);
        micros.push_back(double(one.nsecsElapsed()) / 1000.0);
    }
    const double seconds = double(total.nsecsElapsed()) / 1e9;
    std::sort(micros.begin(), micros.end());
    std::printf("catalogue lookup round trips: %d\n", requests);
    std::printf("requests per second: %.0f\n", requests / seconds);
    std::printf("median microseconds per request: %.1f\n", micros[micros.size() / 2]);
    // With 20,000 requests this reads index 19,800 of the ascending times.
    std::printf("p99 microseconds per request: %.1f\n", micros[micros.size() * 99 / 100]);
    return 0;
}
