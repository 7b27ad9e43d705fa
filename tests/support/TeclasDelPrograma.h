#pragma once

#include "kit/TeclasPrograma.h"

#include <QApplication>

// The keys every window of the program answers alike, for one test: installed
// as the program installs them at start, and gone again after the test, so
// that later tests of the same program see each screen's own handling only.
class TeclasDelPrograma
{
public:
    TeclasDelPrograma() { ulmora::TeclasPrograma::Instalar(); }
    ~TeclasDelPrograma() { delete qApp->findChild<ulmora::TeclasPrograma*>(); }
    TeclasDelPrograma(const TeclasDelPrograma&) = delete;
    TeclasDelPrograma& operator=(const TeclasDelPrograma&) = delete;
};
