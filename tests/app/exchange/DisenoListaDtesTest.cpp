/*
 * Checks the column layout of a list in its narrow and wide forms, the wide one always derived
 * from the narrow one. Exact widths are pinned for the default margins, then for larger ones, and
 * finally the row count is shown to pick between the two forms.
 */
#include "exchange/DisenoListaDtes.h"

#include <gtest/gtest.h>

using namespace ulmora;

namespace {

TEST(DisenoListaDtes, NarrowAndWideWidthsOfTheDesignedColumns)
{
    const DisenoListaDtes estrecha = DisenoListaEstrecha(250, 1000, 2400);
    const DisenoListaDtes ancha = DisenoListaAncha(estrecha);
    struct Caso
    {
        const char* name;
        const DisenoListaDtes& d;
        bool ancho;
        int lista, marco, izquierdaNif, cabeceraNif, cabeceraNombre;
    };
    // Columns sum to 250 + 1000 + 2400 = 3650. The narrow list adds 50 for 3700; the wide one adds
    // 220 more for 3920, and its name heading grows by that 220 plus 20, to 2640.
    const Caso casos[] = {
        {"narrow", estrecha, false, 3700, 3710, 270, 1020, 2400},
        {"wide", ancha, true, 3920, 3950, 270, 1020, 2640},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.d.ancho, c.ancho);
        EXPECT_EQ(c.d.icono + c.d.nif + c.d.nombre, 3650) << "the columns stay as they are";
        EXPECT_EQ(c.d.lista, c.lista);
        EXPECT_EQ(c.d.marco, c.marco);
        EXPECT_EQ(c.d.izquierdaNif, c.izquierdaNif);
        EXPECT_EQ(c.d.cabeceraNif, c.cabeceraNif);
        EXPECT_EQ(c.d.cabeceraNombre, c.cabeceraNombre);
    }
}

TEST(DisenoListaDtes, AWiderBorderOrScrollBarWidensWhatSurroundsTheColumns)
{
    // A platform whose border and scroll bar take more than the design's.
    const MargenesListaDtes margenes{60, 240};
    // The same margins go to both calls, since the expected wide width counts the border, 60, and
    // the scroll bar, 240, once each: 6690.
    const DisenoListaDtes estrecha = DisenoListaEstrecha(330, 1335, 4725, margenes);
    const DisenoListaDtes ancha = DisenoListaAncha(estrecha, margenes);
    EXPECT_EQ(estrecha.lista, 6390 + 60);
    EXPECT_EQ(ancha.lista, 6390 + 60 + 240);
    EXPECT_EQ(ancha.marco, ancha.lista + 30);
    EXPECT_EQ(ancha.cabeceraNombre, 4725 + 240 + 20);
    // The name heading still ends over the list's right edge.
    EXPECT_GE(ancha.izquierdaNif + ancha.cabeceraNif + ancha.cabeceraNombre, ancha.lista - 60);
}

TEST(DisenoListaDtes, TheRowCountChoosesTheLayout)
{
    const DisenoListaDtes estrecha = DisenoListaEstrecha(250, 1000, 2400);
    const DisenoListaDtes ancha = DisenoListaAncha(estrecha);
    const struct
    {
        // Eight rows is the last count that stays narrow; nine switches to wide, and an empty list
        // is narrow.
        int filas;
        bool ancho;
    } casos[] = {{0, false}, {1, false}, {8, false}, {9, true}, {10, true}, {5000, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filas);
        EXPECT_EQ(DisenoListaPorFilas(c.filas, estrecha, ancha).ancho, c.ancho);
    }
}

} // namespace
