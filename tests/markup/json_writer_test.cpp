/*
 * Tests that JsonWriter, a chained builder, places commas, colons and brackets by nesting level,
 * compact or pretty. take_text hands on the text so far, leaves the writer empty and keeps its
 * levels. Doubles print in a form that reads back exactly, and non-finite ones as null. Ends
 * without a begin still write their bracket.
 */
#include "markup/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace scenpack {
namespace {

TEST(JsonWriter, NestsObjectsAndArraysWithCommasInPlace) {
  JsonWriter w;
  w.begin_object()
      .key("name").value("a\"b")
      .key("cells").begin_array().value(1).value(int64_t{-2}).begin_object().end_object().end_array()
      .key("ok").value(true)
      .key("none").null()
      .end_object();
  // The empty object {} takes its comma like any other value, and the quote inside "a\"b" is
  // escaped with a backslash.
  EXPECT_EQ(w.text(), R"({"name": "a\"b", "cells": [1, -2, {}], "ok": true, "none": null})");
}

// Keys written whole in one piece or escaped: the same commas and colons.
TEST(JsonWriter, KeysOfEveryKindTakeTheirCommasAndColons) {
  const std::string long_key(60, 'k');
  JsonWriter w;
  // At top level a key still gets its colon, but the object begun after value(0) gets no comma,
  // giving "0{".
  w.key("outside").value(0).begin_object().key("plain").value(1).key("say \"hi\"").value(2).key(long_key).value(3);
  w.key("caf\xc3\xa9").value(4).end_object();
  EXPECT_EQ(w.text(), "\"outside\": 0{\"plain\": 1, \"say \\\"hi\\\"\": 2, \"" + long_key + "\": 3, \"caf\xc3\xa9\": 4}");
}

TEST(JsonWriter, PrettyPutsEachMemberOnItsOwnLineAndHandsOnPieces) {
  JsonWriter w(true);
  w.begin_object().key("cells").begin_array().value(1).begin_object().key("a").value(2).end_object();
  // The writer still knows it is inside an array within an object, so the next element gets its
  // comma and indent.
  std::string taken = w.take_text();
  w.begin_array().end_array().end_array().key("none").null().end_object();
  EXPECT_EQ(taken + w.take_text(),
            "{\n"
            "  \"cells\": [\n"
            "    1,\n"
            "    {\n"
            "      \"a\": 2\n"
            "    },\n"
            "    []\n"
            "  ],\n"
            "  \"none\": null\n"
            "}");
  EXPECT_EQ(w.text(), "");
}

TEST(JsonWriter, NumbersReadBackExactlyAndNonFiniteOnesAreNull) {
  JsonWriter w;
  w.begin_array()
      .value(0.1)
      .value(-0.0)
      .value(1e300)
      .value(2.0)
      .value(std::numeric_limits<double>::quiet_NaN())
      .value(-std::numeric_limits<double>::infinity())
      .end_array();
  EXPECT_EQ(w.text(), "[0.1, -0, 1e+300, 2, null, null]");
  // 0.30000000000000004 needs all 17 digits to read back as itself.
  EXPECT_EQ(std::stod(shortest_number(0.30000000000000004)), 0.30000000000000004);
}

// Misused, the writer still writes every bracket and never reads outside
// its levels.
TEST(JsonWriter, AnEndWithoutItsBeginWritesItsBracketAndNothingElse) {
  JsonWriter w;
  w.end_object().end_array().begin_array().value(1).end_array().end_array().value(2);
  // Neither the stray ends nor the value after "[1]]" get a comma.
  EXPECT_EQ(w.text(), "}][1]]2");
}

}  // namespace
}  // namespace scenpack
