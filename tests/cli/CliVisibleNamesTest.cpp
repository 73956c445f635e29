// File names reach the results files and the report pages whatever bytes they
// hold: what XML cannot carry, what is no UTF-8 and what could show a name
// reversed is written as a visible escape, and every file stays well-formed.

#include <gtest/gtest.h>

#include <QString>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CliTestSupport.h"

namespace tellurin::test {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The test case names of a JUnit file, after a real XML parser read it whole.
std::set<std::string> JunitCaseNames(const std::string& xml) {
  QXmlStreamReader reader(QByteArray::fromStdString(xml));
  std::set<std::string> names;
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("testcase"))
      names.insert(reader.attributes().value("name").toString().toStdString());
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString() << " at line " << reader.lineNumber();
  return names;
}

struct NameCase {
  const char* what;
  std::string bytes;               // in the file name, between "lv" and ".DAT"
  std::string shown;               // as the results and pages show them
  std::string inMessages = shown;  // where the page names the file as messages do, if otherwise
};

const std::vector<NameCase>& NameCases() {
  static const std::vector<NameCase> cases = {
      {"a C0 control", "\x01", "\\x01"},
      {"a carriage return", "\r", "\\x0D", "\\r"},
      {"delete", "\x7F", "\\x7F"},
      {"a C1 control", "\xC2\x85", "\\u0085"},
      {"U+FFFE", "\xEF\xBF\xBE", "\\uFFFE"},
      {"U+FFFF", "\xEF\xBF\xBF", "\\uFFFF"},
      {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"an invalid byte", "\xFF", "\\xFF"},
      {"an overlong form", "\xC0\xAF", "\\xC0\\xAF"},
      {"a cut sequence", "\xE2\x82", "\\xE2\\x82"},
      {"right-to-left override", "\xE2\x80\xAE", "\\u202E"},
      {"right-to-left isolate", "\xE2\x81\xA7", "\\u2067"},
      {"a noncharacter XML allows", "\xEF\xB7\x90", "\xEF\xB7\x90"},
      {"a character past the BMP", "\xF0\x9F\x8C\x8A", "\xF0\x9F\x8C\x8A"},
      {"plain accented", "\xC3\xA9", "\xC3\xA9"},
  };
  return cases;
}

class CliVisibleNames : public testing::Test {
 protected:
  void SetUp() override {
    for (const NameCase& c : NameCases()) {
      const std::string name = "lv" + c.bytes + ".DAT";
      WriteLevel(dir.file(name), SampleLevel());
      levels.push_back(name);
    }
  }
  std::vector<std::string> with(std::vector<std::string> args) const {
    args.insert(args.begin() + 1, levels.begin(), levels.end());
    return args;
  }
  TempDir dir;
  std::vector<std::string> levels;
};

TEST_F(CliVisibleNames, JunitIsWellFormedWhateverTheNames) {
  // The parser is a real one: it refuses the characters the escapes stand for.
  for (const char* raw : {"<a b=\"\xEF\xBF\xBE\"/>", "<a>\x01</a>", "<a>\xFF</a>"}) {
    QXmlStreamReader reader{QByteArray(raw)};
    while (!reader.atEnd()) reader.readNext();
    EXPECT_TRUE(reader.hasError()) << raw;
  }

  std::set<std::string> expected;
  for (const NameCase& c : NameCases()) expected.insert("lv" + c.shown + ".DAT");
  const std::vector<std::vector<std::string>> commands = {
      {"check", "--detect", "--junit", "out.xml"},
      {"check", "--mode", "0", "--junit", "out.xml"},
      {"balance", "--junit", "out.xml"},
      {"report", "-o", "R", "--junit", "out.xml"},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command[0] + " " + command[1]);
    const CliRun run = RunCli(with(command), dir.path());
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(JunitCaseNames(ReadText(dir.path() / "out.xml")), expected);
  }
}

TEST_F(CliVisibleNames, ReportPagesShowEscapesAndAreUtf8) {
  const CliRun run = RunCli(with({"report", "-o", "R"}), dir.path());
  EXPECT_EQ(run.exitCode, 3) << run.err;
  const std::string index = ReadText(dir.path() / "R" / "index.html");
  for (const NameCase& c : NameCases()) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(index.find("lv" + c.inMessages + ".DAT"), std::string::npos);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path() / "R")) {
    const fs::path& page = entry.path();
    if (page.extension() != ".html") continue;
    SCOPED_TRACE(page.filename().string());
    const std::string html = ReadText(page);
    EXPECT_EQ(QString::fromUtf8(html.data(), static_cast<qsizetype>(html.size())).toStdString(), html) << "not UTF-8";
    for (const char* hidden : {"\xE2\x80\xAE", "\xE2\x81\xA7", "\xEF\xBF\xBE", "\x01", "\r"})
      EXPECT_EQ(html.find(hidden), std::string::npos);
  }
}

}  // namespace
}  // namespace tellurin::test
