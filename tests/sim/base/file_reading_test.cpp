/*
 * Tests reading files under a size limit: a regular file within the limit is read whole, as bytes
 * or as text, while folders, FIFOs, devices, missing files and oversized files are refused. Each
 * test works in its own temporary folder, made in SetUp and removed in TearDown. For each refused
 * file, regular_file_problem returns just the problem, while read_regular_file and
 * check_regular_file throw an InputError whose message is the path, a colon and a space, then that
 * same problem.
 */
#include "sim/base/file_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace sim {
namespace {

class FileReadingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep parallel runs and separate tests out of each
        // other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("file_reading_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path write(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps the embedded zero byte, and the temporary stream is closed before the
        // path is returned.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        return dir_ / name;
    }

    std::filesystem::path dir_;
};

// The limit is 16 bytes, so the 17-byte file in the refusal cases is one byte over.
constexpr FileKind SMALL{"bitmap", 16};

TEST_F(FileReadingTest, ReadsARegularFileWhole)
{
    const auto file = write("a.bmp", std::string("BM\0\x01", 4));
    EXPECT_EQ(read_regular_file(file, SMALL), (std::vector<std::uint8_t>{'B', 'M', 0, 1}));
    EXPECT_EQ(read_regular_text(file, SMALL), std::string("BM\0\x01", 4));
    // An empty file is within the limit and reads back as empty text.
    EXPECT_EQ(read_regular_text(write("empty", ""), SMALL), "");
    EXPECT_EQ(regular_file_problem(file, SMALL), "");
    EXPECT_NO_THROW(check_regular_file(file, SMALL));
}

// Each refused file: the message names it and says what is wrong, for the
// checks and the reads alike, and a FIFO never blocks.
TEST_F(FileReadingTest, RefusesWhatIsNotABoundedRegularFile)
{
    // Opening this FIFO for reading with no writer would wait, so the case finishing shows that
    // the file's kind is checked before any read.
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    const struct {
        std::filesystem::path file;
        std::string problem;
    } cases[] = {
        {dir_, "is a folder, not a bitmap"},
        {dir_ / "fifo", "is not a regular file (a device, pipe or socket), so it is no bitmap"},
        {"/dev/zero", "is not a regular file (a device, pipe or socket), so it is no bitmap"},
        {dir_ / "missing.bmp", "no such file"},
        {write("big.bmp", std::string(17, 'x')), "is 17 bytes, more than the 16 bytes a bitmap may be"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const std::string expected = c.file.string() + ": " + c.problem;
        EXPECT_EQ(regular_file_problem(c.file, SMALL), c.problem);
        // Unary plus turns each captureless lambda into a plain function pointer, so both have one
        // type and fit in one initializer list.
        for (const auto& attempt : {+[](const std::filesystem::path& f) { read_regular_file(f, SMALL); },
                                    +[](const std::filesystem::path& f) { check_regular_file(f, SMALL); }}) {
            try {
                attempt(c.file);
                ADD_FAILURE() << "accepted";
            } catch (const InputError& error) {
                EXPECT_EQ(error.what(), expected);
            }
        }
    }
}

}  // namespace
}  // namespace sim
