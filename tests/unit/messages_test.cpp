// The message table's rules, checked on a few telling numbers.
#include "interp/messages.h"

#include <gtest/gtest.h>

namespace tandel {
namespace {

TEST(MessageTable, NumbersOneToNinetyNineAreEmpty) {
    for (int number : {1, 50, 99}) EXPECT_EQ(MessageText(number), "") << number;
}

TEST(MessageTable, UnlistedNumbersAreUnexpectedErrors) {
    for (int number : {0, -1, 100000, 159, 299, 1000}) EXPECT_EQ(MessageText(number), "UNERWARTETER FEHLER! ") << number;
}

TEST(MessageTable, TextsKeepTheirExactBytes) {
    EXPECT_EQ(MessageText(999), "Programm abgebrochen! ");             // trailing blank belongs to the text
    EXPECT_EQ(MessageText(116), "\"DIM%\" darf nur einmal verwandt werden!");
    EXPECT_EQ(MessageText(803), "Aufruf mit: \r\nTNDLRUN [<Dateiname>]");
    EXPECT_EQ(MessageText(207), "Bereichsgrenze \xFC" "berschritten: ");  // Windows-1252 umlaut
    EXPECT_EQ(MessageText(211), "Parameterzahl mu\xDF zwischen 0 und 15 liegen!");
    EXPECT_EQ(MessageText(153), "ERRORPROC mehr as einmal vorhanden!");
    EXPECT_EQ(MessageText(504), " S\xE4tze bearbeitet!");
}

}  // namespace
}  // namespace tandel
