// Every test program waits, after its last test, until the threads that Qt's
// network access ran its exchanges on are gone from the process. Qt ends such
// a thread as its manager goes, but leaves the system thread to end on its
// own, and that thread still frees what the TLS library kept for it (random
// generators, error queue) on its way out: a program that exited meanwhile
// left that memory behind, and the leak check failed the run at random.
#include "support/EsperaMaxima.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

// The system's name of a network access manager's thread: Qt's name for it,
// cut to the system's 15 characters.
constexpr std::string_view kHiloDeRed = "QNetworkAccessM";

int HilosDeRed()
{
    int hilos = 0;
    std::error_code error;
    for (const auto& tarea : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(tarea.path() / "comm");
        std::string nombre;
        if (std::getline(comm, nombre) && nombre == kHiloDeRed)
            ++hilos;
    }
    return hilos;
}

class EsperaHilosDeRed : public ::testing::Environment
{
public:
    void TearDown() override
    {
        // A thread still there after a while belongs to a manager some test
        // never destroyed.
        const auto limite = LimiteEspera();
        int hilos = 0;
        while ((hilos = HilosDeRed()) > 0 && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_EQ(hilos, 0) << "network threads still running " << kEsperaMaxima / 1000 << " s after the last test";
    }
};

[[maybe_unused]] ::testing::Environment* const entorno = ::testing::AddGlobalTestEnvironment(new EsperaHilosDeRed);

} // namespace
