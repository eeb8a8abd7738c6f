/*
 * Checks the two grid classes against the same contract: cell access, range checks and the packed
 * byte form. The first two tests build each grid through a factory table, so both classes must
 * give identical results. The later ones cover where they differ: Int2D accepts only data of its
 * own size, while Bytes2D takes its size from the data. Refused data must log exactly one error
 * and leave the grid as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/log/Debug.h"
#include "paint/Bytes2D.h"
#include "paint/Int2D.h"

using namespace Tolvern::Paint;

namespace {
// Counts error lines while it is in scope, with console output off. The sink captures this, so the
// destructor has to remove it before the object goes away.
struct ErrorCount {
    int errors = 0;
    int token;
    ErrorCount() {
        engine::Debug::SetConsoleOutput(false);
        token = engine::Debug::AddSink([this](const engine::LogLine& l) {
            if (l.type == engine::LogType::Error) ++errors;
        });
    }
    ~ErrorCount() {
        engine::Debug::RemoveSink(token);
        engine::Debug::SetConsoleOutput(true);
    }
};

struct Kind {
    const char* name;
    std::function<std::unique_ptr<IGridProvider>(uint16_t, uint16_t)> make;
};
const Kind kKinds[] = {
    {"Int2D", [](uint16_t h, uint16_t w) { return std::make_unique<Int2D>(h, w); }},
    {"Bytes2D", [](uint16_t h, uint16_t w) { return std::make_unique<Bytes2D>(h, w); }},
};
}  // namespace

TEST(GridProvider, CellsAndIndexChecks) {
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto g = kind.make(3, 5);
        EXPECT_EQ(g->Height(), 3);
        EXPECT_EQ(g->Width(), 5);
        // In a 3 x 5 grid these values run from 0 to 14 without repeats, so a mix-up of rows and
        // columns shows.
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 5; ++y) g->Item(x, y, (x * 5 + y) % 16);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 5; ++y) EXPECT_EQ(g->Item(x, y), (x * 5 + y) % 16);
        EXPECT_TRUE(g->IsIndexOk(2, 4));
        // Each pair is outside on one side only. (0, 5) matters most: its flat index 5 is that of
        // cell (1, 0), so a check on the flat index alone would let it through.
        for (auto [x, y] : {std::pair{3, 0}, {0, 5}, {-1, 0}, {0, -1}}) {
            EXPECT_FALSE(g->IsIndexOk(x, y));
            EXPECT_THROW(g->Item(x, y), engine::IndexOutOfRangeException);
            EXPECT_THROW(g->Item(x, y, 1), engine::IndexOutOfRangeException);
        }
    }
}

TEST(GridProvider, ByteFormLayoutIsSharedByBothGrids) {
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // The height's two bytes differ, so a wrong byte order in the header is caught.
        auto g = kind.make(0x0103, 3);  // 259 x 3 = 777 cells, an odd count
        g->Item(0, 0, 1);   // n = 0: byte 0, low nibble
        g->Item(0, 1, 15);  // n = 1: byte 0, high nibble
        g->Item(1, 0, 4);   // n = 3: byte 1, high nibble
        g->Item(258, 2, 13);  // n = 776: last byte, low nibble
        std::vector<uint8_t> bytes = g->Serialize();
        // 777 cells at two per byte round up to 389 bytes, after 4 header bytes.
        ASSERT_EQ(bytes.size(), 4u + 389u);
        EXPECT_EQ(bytes[0], 0x03);
        EXPECT_EQ(bytes[1], 0x01);
        EXPECT_EQ(bytes[2], 0x03);
        EXPECT_EQ(bytes[3], 0x00);
        // High nibble 15 and low nibble 1 share this byte.
        EXPECT_EQ(bytes[4], 0xF1);
        // Cell n = 2 was never set, so the low nibble stays 0.
        EXPECT_EQ(bytes[5], 0x40);
        EXPECT_EQ(bytes.back(), 0x0D);

        auto copy = kind.make(0x0103, 3);
        copy->Deserialize(bytes);
        for (int x = 0; x < 259; ++x)
            for (int y = 0; y < 3; ++y) ASSERT_EQ(copy->Item(x, y), g->Item(x, y));
    }
}

TEST(GridProvider, Bytes2DKeepsTheNeighbourNibble) {
    Bytes2D g(1, 2);
    g.Item(0, 0, 7);
    g.Item(0, 1, 9);
    g.Item(0, 0, 0x13);  // only the low 4 bits are stored
    EXPECT_EQ(g.Item(0, 0), 3);
    EXPECT_EQ(g.Item(0, 1), 9);
}

TEST(GridProvider, DeserializeRefusesDataThatDoesNotFit) {
    Int2D grid(4, 3);
    grid.Item(1, 1, 2);
    Bytes2D other(4, 4);
    std::vector<uint8_t> good = Int2D(4, 3).Serialize();
    // A 4 x 3 grid packs into 4 + 6 = 10 bytes; this one has 9 and the long one 11.
    std::vector<uint8_t> shortCells = good;
    shortCells.resize(good.size() - 1);
    std::vector<uint8_t> longCells = good;
    longCells.push_back(0xFF);
    std::vector<uint8_t> headerOnly(3, 0);
    headerOnly[0] = 4;
    headerOnly[2] = 3;
    // The first case stays an empty vector.
    std::vector<std::vector<uint8_t>> cases(2);
    cases[1] = headerOnly;
    cases.push_back(other.Serialize());
    cases.push_back(shortCells);
    cases.push_back(longCells);
    for (const auto& data : cases) {
        // A new counter for each case, so every refusal must log its own single error.
        ErrorCount log;
        grid.Deserialize(data);
        EXPECT_EQ(log.errors, 1) << data.size();
        EXPECT_EQ(grid.Height(), 4);
        EXPECT_EQ(grid.Width(), 3);
        EXPECT_EQ(grid.Item(1, 1), 2);
    }
    ErrorCount log;
    grid.Deserialize(good);
    EXPECT_EQ(log.errors, 0);
    // The good data holds only zeros, so the 2 turning into 0 proves that it was loaded.
    EXPECT_EQ(grid.Item(1, 1), 0);
}

TEST(GridProvider, Bytes2DTakesItsSizeFromConsistentData) {
    Bytes2D g(1, 1);
    Bytes2D source(5, 7);
    source.Item(4, 6, 11);
    g.Deserialize(source.Serialize());
    EXPECT_EQ(g.Height(), 5);
    EXPECT_EQ(g.Width(), 7);
    EXPECT_EQ(g.Item(4, 6), 11);

    ErrorCount log;
    // That size would need 2147418113 cell bytes, so the data must be refused before the grid
    // changes its size.
    std::vector<uint8_t> lying = {0xFF, 0xFF, 0xFF, 0xFF, 0x00};  // 65535 x 65535 in one byte
    g.Deserialize(lying);
    EXPECT_EQ(log.errors, 1);
    EXPECT_EQ(g.Height(), 5);
    EXPECT_EQ(g.Item(4, 6), 11);
}
