#include "file_drop_block.h"

#include <gtest/gtest.h>

namespace {
std::uint32_t fileDropLe32(const std::vector<std::uint8_t> &v, std::size_t at)
{
    return v[at] | (v[at + 1] << 8) | (v[at + 2] << 16) | (std::uint32_t(v[at + 3]) << 24);
}
} // namespace

TEST(FileDropBlock, BuildsTheHeaderAndDoubleTerminatedList)
{
    const auto block = FileDropBlock::build({"C:\\a.txt", "", "C:\\Dokumente\\Übung.pdf"});
    // 20-byte header, two paths with terminators, one closing zero unit.
    const std::size_t units = 8 + 1 + 22 + 1 + 1;
    ASSERT_EQ(block.size(), 20 + 2 * units);
    EXPECT_EQ(fileDropLe32(block, 0), 20u);
    EXPECT_EQ(fileDropLe32(block, 4), 0u);
    EXPECT_EQ(fileDropLe32(block, 8), 0u);
    EXPECT_EQ(fileDropLe32(block, 12), 0u);
    EXPECT_EQ(fileDropLe32(block, 16), 1u);
    EXPECT_EQ(block[20], 'C');
    EXPECT_EQ(block[block.size() - 1], 0);
    EXPECT_EQ(block[block.size() - 4], 0);
    EXPECT_TRUE(FileDropBlock::build({}).empty());
    EXPECT_TRUE(FileDropBlock::build({"", ""}).empty());
}

TEST(FileDropBlock, RoundTripsPathsInOrder)
{
    const std::vector<std::string> paths{"C:\\b.txt", "C:\\Папка\\файл.png", "D:\\\xF0\x9F\x98\x80.gif"};
    const auto block = FileDropBlock::build(paths);
    EXPECT_EQ(FileDropBlock::parse(block.data(), block.size()), paths);
}

TEST(FileDropBlock, ParsesOnlyOneToTwoHundredFiftySixPaths)
{
    std::vector<std::string> many;
    for (int i = 0; i < 257; ++i)
        many.push_back("C:\\f" + std::to_string(i));
    auto block = FileDropBlock::build(many);
    EXPECT_TRUE(FileDropBlock::parse(block.data(), block.size()).empty());
    many.pop_back();
    block = FileDropBlock::build(many);
    EXPECT_EQ(FileDropBlock::parse(block.data(), block.size()).size(), 256u);
}

TEST(FileDropBlock, MalformedBlocksNeverReadPastTheEnd)
{
    auto block = FileDropBlock::build({"C:\\a.txt"});
    EXPECT_TRUE(FileDropBlock::parse(nullptr, 0).empty());
    EXPECT_TRUE(FileDropBlock::parse(block.data(), 19).empty());
    // Offset past the end.
    auto bad = block;
    bad[0] = 0xFF;
    EXPECT_TRUE(FileDropBlock::parse(bad.data(), bad.size()).empty());
    // Missing terminators: the path ends with the block.
    const std::size_t cut = block.size() - 4;
    EXPECT_EQ(FileDropBlock::parse(block.data(), cut), std::vector<std::string>{"C:\\a.txt"});
    // A narrow (ANSI) list.
    std::vector<std::uint8_t> narrow(block.begin(), block.begin() + 20);
    narrow[16] = 0;
    for (char c : std::string("C:\\n.txt"))
        narrow.push_back(std::uint8_t(c));
    narrow.insert(narrow.end(), {0, 0});
    EXPECT_EQ(FileDropBlock::parse(narrow.data(), narrow.size()), std::vector<std::string>{"C:\\n.txt"});
}
