/*
 * Checks the step the foreign-key chooser gives for a count of unread notes, the drives present
 * with their serials, the data file's own serial and a callback telling how many notes a serial's
 * key fits. The table builds a new chooser per case, hands it the declined serials, then asks
 * once. The last test reuses one chooser and so shows what it keeps between calls: the unread
 * notice comes only once, yet a drive that fits later is still asked about.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "controller/ForeignKeyChoice.h"

namespace {

using Step = CForeignKeyChoice::Step;
constexpr std::uint32_t kOwn = 0x43000000;  // the data file's drive

struct Case {
    const char* name;
    std::vector<DriveSerial> drives;
    std::map<std::uint32_t, std::size_t> fits;  // key -> notes it fits
    std::vector<std::uint32_t> declined;
    Step::Kind kind;
    char drive;  // kAsk: the drive offered
    std::size_t count;
};

TEST(ForeignKeyChoice, OffersTheDriveThatFitsMostElseTellsOnce) {
    const Case cases[] = {
        {"no drive fits: tell", {{'C', kOwn}, {'E', 1}}, {}, {}, Step::kTellUnread, 0, 3},
        {"the own drive is never offered", {{'C', kOwn}}, {{kOwn, 3}}, {}, Step::kTellUnread, 0, 3},
        {"the drive that fits most", {{'E', 1}, {'F', 2}}, {{1, 1}, {2, 2}}, {}, Step::kAsk, 'F', 2},
        {"the first of two that fit alike", {{'E', 1}, {'F', 2}}, {{1, 2}, {2, 2}}, {}, Step::kAsk, 'E', 2},
        {"a declined drive is passed over", {{'E', 1}, {'F', 2}}, {{1, 1}, {2, 2}}, {2}, Step::kAsk, 'E', 1},
        {"only a declined drive fits: nothing", {{'F', 2}}, {{2, 2}}, {2}, Step::kNothing, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CForeignKeyChoice choice;
        for (std::uint32_t serial : c.declined) choice.Declined(serial);
        // Every case has 3 unread notes, and a serial missing from fits fits no note.
        const Step step = choice.Next(3, c.drives, kOwn, [&](std::uint32_t serial) {
            const auto it = c.fits.find(serial);
            return it == c.fits.end() ? std::size_t{0} : it->second;
        });
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.count, c.count);
        // Only kAsk carries a drive to compare.
        if (c.kind == Step::kAsk) EXPECT_EQ(step.drive.drive, c.drive);
    }
}

TEST(ForeignKeyChoice, TellsOnceAndNothingWithoutUnreadNotes) {
    CForeignKeyChoice choice;
    const auto none = [](std::uint32_t) { return std::size_t{0}; };
    // With no unread notes there is nothing to do, even before any notice.
    EXPECT_EQ(choice.Next(0, {{'E', 1}}, kOwn, none).kind, Step::kNothing);
    EXPECT_EQ(choice.Next(2, {{'E', 1}}, kOwn, none).kind, Step::kTellUnread);
    EXPECT_EQ(choice.Next(2, {{'E', 1}}, kOwn, none).kind, Step::kNothing);
    // A drive that fits later is still offered.
    const Step later = choice.Next(2, {{'E', 1}}, kOwn, [](std::uint32_t) { return std::size_t{2}; });
    EXPECT_EQ(later.kind, Step::kAsk);
    EXPECT_EQ(later.drive.serial, 1u);
}

}  // namespace
