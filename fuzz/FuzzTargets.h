// SPDX-License-Identifier: MIT
#pragma once
// The fuzz targets: each takes one input of any bytes and must neither crash nor trip a sanitizer;
// a broken promise of its own (a round trip that changes values, a bad file not kept aside) aborts
// with a line on stderr. libFuzzer calls them through FuzzMain.cpp; the test suite replays the
// inputs under tests/fixtures/fuzz/ through them.
#include <cstddef>
#include <cstdint>

namespace fuzz {

/// A scene file, and a template it may name as "fuzz-template.json" (the two parts split by a line
/// "@@TEMPLATE@@").
int sceneFile(const std::uint8_t* data, std::size_t size);
/// A Tiled map and the tileset "terrain.tsj" beside it (split by a line "@@TILESET@@"), read and
/// converted into a level, then played for a few frames.
int tiledMap(const std::uint8_t* data, std::size_t size);
/// A settings file: one that loads saves and reloads to the same values; a bad one is kept aside
/// byte for byte and the store starts empty.
int settingsFile(const std::uint8_t* data, std::size_t size);
/// An input file for the driver, checked and then played on a live level.
int inputFile(const std::uint8_t* data, std::size_t size);
/// Host callbacks (lines of OBJECT \t OPERATION [\t ARGUMENT]) delivered to a live level between frames.
int hostCallbacks(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
