// The words the film and report name events by, and the side file saying
// which callouts a flight expects.
#include <gtest/gtest.h>

#include <fstream>

#include "sim/base/host_names.h"
#include "sim/film/event_words.h"
#include "sim/film/expected_callouts.h"
#include "tests/sim/film/film_support.h"

namespace {

// Checks the words that films and reports give to key events and callout sounds, and the reading
// of a flight's side file of expected callouts. Every key event in the host list must have words,
// and an id in no list falls back to its hex form. A sound counts as a callout by its file name,
// with or without a folder. The side file sits beside the flight under the flight's name with the
// extension .callouts, and it yields callouts in order or an error that names the bad line.
TEST(EventWords, EveryKeyEventOfTheHostListHasWordsOfItsOwn)
{
    for (const HostName& key : KEY_EVENT_NAMES)
        EXPECT_TRUE(sim::has_key_event_words(key.id)) << key.name << " has no words in the film's table";
    // The test expects the film's table to give this id the words "gear down".
    EXPECT_EQ(sim::key_event_words(0x10220), "gear down");
    EXPECT_EQ(sim::key_event_words(0x1fffe), "key event 0x1fffe") << "an event no list knows";
}

TEST(EventWords, VoiceCalloutsAreToldFromOtherSounds)
{
    EXPECT_EQ(sim::callout_words("sound\\gvv1.wav"), "vee one");
    EXPECT_EQ(sim::callout_words("gvv1.wav"), "vee one");
    EXPECT_EQ(sim::callout_words("sound\\click2.wav"), std::nullopt);
}

TEST(ExpectedCallouts, AreReadByFileNameOrWordsFromTheSideFile)
{
    const std::filesystem::path dir = test::scratch_dir("expected");
    // No .callouts file beside the flight gives nullopt, not an empty list.
    EXPECT_EQ(sim::read_expected_callouts(dir / "no_side_file.csv"), std::nullopt);

    // The text holds a comment, a blank line, a padded line ended by CR LF, and a repeat; the
    // repeat is kept as a second entry.
    std::ofstream(dir / "flight.callouts") << "# the take-off\n\ngv80k\n  vee one  \r\ngv80k\n";
    const auto expected = sim::read_expected_callouts(dir / "flight.csv");
    ASSERT_TRUE(expected);
    std::vector<std::string> stems;
    for (const sim::ExpectedCallout& callout : *expected)
        stems.push_back(callout.file_stem + "/" + callout.words);
    // Words such as "vee one" are matched back to their file stem, and every entry carries both
    // forms.
    EXPECT_EQ(stems, (std::vector<std::string>{"gv80k/eighty knots", "gvv1/vee one", "gv80k/eighty knots"}));

    std::ofstream(dir / "bad.callouts") << "gv80k\n\ngvv2\n";
    try {
        sim::read_expected_callouts(dir / "bad.csv");
        ADD_FAILURE() << "a name that is no callout was taken";
    } catch (const sim::ExpectedCalloutsError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("bad.callouts:3: \"gvv2\" is no callout"), std::string::npos) << message;
        // The error lists the real callouts as stem and words, so the writer can correct the line.
        EXPECT_NE(message.find("gvv1 (vee one)"), std::string::npos) << "names the right ones: " << message;
    }
}

}  // namespace
