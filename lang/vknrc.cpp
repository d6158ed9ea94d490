// vknrc: the resource compiler of the language libraries. It reads the plain-text resources of
// one language (strings.txt, menus.txt, accel.txt; their formats are described at the top of
// each file) and writes a C++ source that defines the tables of lang/vknlg_abi.h and exports
// vknlg_resources. Any error names the file and line and fails the build.
//
//   vknrc --language 1033 --strings S --menus M --accel A --out OUT.cpp
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "lang/vknlg_abi.h"

namespace {

constexpr int kMaxTextChars = 254;    // what LoadString can return
constexpr int kMaxAccelEntries = 50;  // what the program copies of a table
constexpr int kMaxMainMenus = 9;      // what the menu bar shows

struct SourceError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Where {
  std::string file;
  int line = 0;
  [[noreturn]] void Fail(const std::string& message) const {
    throw SourceError(file + ":" + std::to_string(line) + ": " + message);
  }
};

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path + ": cannot be read");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// --- Texts ----------------------------------------------------------------------------------

// Decodes \n \r \t \0 \\ \" in text[from, to).
std::string Unescape(const std::string& text, size_t from, size_t to, const Where& where) {
  std::string out;
  for (size_t i = from; i < to; ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i >= to) where.Fail("a backslash ends the text");
    switch (text[i]) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '0':
        out += '\0';
        break;
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      default:
        where.Fail(std::string("unknown escape \\") + text[i]);
    }
  }
  return out;
}

int Utf8Chars(const std::string& text) {
  int count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

int32_t ParseNumber(const std::string& token, const Where& where, int32_t min, int32_t max) {
  size_t used = 0;
  long long value = 0;
  try {
    value = std::stoll(token, &used, 10);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != token.size()) where.Fail("not a number: " + token);
  if (value < min || value > max) where.Fail("number out of range: " + token);
  return static_cast<int32_t>(value);
}

using StringTable = std::map<int32_t, std::string>;

StringTable ReadStrings(const std::string& path) {
  StringTable table;
  std::vector<std::string> lines = ReadLines(path);
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    Where where{path, static_cast<int>(n + 1)};
    if (line.empty() || line[0] == '#') continue;
    size_t tab = line.find('\t');
    if (tab == std::string::npos) where.Fail("expected a string id, a tab and the text");
    int32_t id = ParseNumber(line.substr(0, tab), where, 1, 65535);
    std::string text = Unescape(line, tab + 1, line.size(), where);
    if (Utf8Chars(text) > kMaxTextChars) {
      where.Fail("text longer than " + std::to_string(kMaxTextChars) + " characters");
    }
    if (!table.emplace(id, text).second) where.Fail("string id given twice: " + std::to_string(id));
  }
  return table;
}

// --- Tokens of the menu and accelerator files ---------------------------------------------------

struct Token {
  std::string text;
  bool quoted = false;
};

std::vector<Token> Tokenize(const std::string& line, const Where& where) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      size_t end = i + 1;
      while (end < line.size() && line[end] != '"') end += line[end] == '\\' ? 2 : 1;
      if (end >= line.size()) where.Fail("a quoted text is not closed");
      tokens.push_back({Unescape(line, i + 1, end, where), true});
      i = end + 1;
    } else {
      size_t end = line.find_first_of(" \t", i);
      if (end == std::string::npos) end = line.size();
      tokens.push_back({line.substr(i, end - i), false});
      i = end;
    }
  }
  return tokens;
}

struct Line {
  Where where;
  std::vector<Token> tokens;
  bool Is(const char* keyword) const { return !tokens[0].quoted && tokens[0].text == keyword; }
};

std::vector<Line> ReadTokenLines(const std::string& path) {
  std::vector<Line> out;
  std::vector<std::string> lines = ReadLines(path);
  for (size_t n = 0; n < lines.size(); ++n) {
    Where where{path, static_cast<int>(n + 1)};
    std::vector<Token> tokens = Tokenize(lines[n], where);
    if (!tokens.empty()) out.push_back({where, tokens});
  }
  return out;
}

// --- Menus ----------------------------------------------------------------------------------

struct MenuNode {
  int32_t flags = 0;
  int32_t command = 0;
  int32_t helpId = 0;
  std::string text;
  std::vector<MenuNode> children;
  bool IsPopup() const { return (flags & VKNLG_MENU_POPUP) != 0; }
};

class MenuParser {
 public:
  MenuParser(std::vector<Line> lines, const StringTable& strings)
      : lines_(std::move(lines)), strings_(strings) {}

  std::map<int32_t, std::vector<MenuNode>> Parse() {
    std::map<int32_t, std::vector<MenuNode>> menus;
    while (pos_ < lines_.size()) {
      const Line& line = lines_[pos_++];
      if (line.Is("DEFINE") && line.tokens.size() == 2) {
        std::string name = line.tokens[1].text;
        if (blocks_.count(name)) line.where.Fail("block defined twice: " + name);
        blocks_[name] = ParseItems(line.where);
      } else if (line.Is("MENU") && line.tokens.size() == 2) {
        int32_t id = ParseNumber(line.tokens[1].text, line.where, 1, 65535);
        std::vector<MenuNode> items = ParseItems(line.where);
        CheckLayout(items, line.where);
        if (!menus.emplace(id, std::move(items)).second) line.where.Fail("menu given twice");
      } else {
        line.where.Fail("expected MENU <id> or DEFINE <name>");
      }
    }
    return menus;
  }

 private:
  // Items up to the END that closes the block opened at `open`.
  std::vector<MenuNode> ParseItems(const Where& open) {
    std::vector<MenuNode> items;
    while (pos_ < lines_.size()) {
      const Line& line = lines_[pos_++];
      if (line.Is("END")) return items;
      if (line.Is("USE") && line.tokens.size() == 2) {
        auto block = blocks_.find(line.tokens[1].text);
        if (block == blocks_.end()) line.where.Fail("no such block: " + line.tokens[1].text);
        items.insert(items.end(), block->second.begin(), block->second.end());
      } else {
        items.push_back(ParseItem(line));
      }
    }
    open.Fail("block has no END");
  }

  MenuNode ParseItem(const Line& line) {
    MenuNode node;
    size_t next = 1;
    if (line.Is("SEPARATOR")) {
      node.flags = VKNLG_MENU_SEPARATOR;
    } else if (line.Is("EMPTY")) {
    } else if (line.Is("ITEM")) {
      if (line.tokens.size() < 3) line.where.Fail("expected ITEM <command> <text>");
      node.command = ParseNumber(line.tokens[1].text, line.where, 1, 65535);
      ReadText(line, line.tokens[2], node);
      next = 3;
    } else if (line.Is("POPUP")) {
      if (line.tokens.size() < 2) line.where.Fail("expected POPUP <text>");
      node.flags = VKNLG_MENU_POPUP;
      ReadText(line, line.tokens[1], node);
      next = 2;
    } else {
      line.where.Fail("unknown menu line: " + line.tokens[0].text);
    }
    ReadOptions(line, next, node);
    if (node.IsPopup()) node.children = ParseItems(line.where);
    return node;
  }

  // A quoted caption, or $<id> for the caption of a string id (which becomes the help id).
  void ReadText(const Line& line, const Token& token, MenuNode& node) {
    if (token.quoted) {
      node.text = token.text;
      return;
    }
    if (token.text.size() < 2 || token.text[0] != '$') {
      line.where.Fail("expected a quoted caption or $<string id>");
    }
    node.helpId = ParseNumber(token.text.substr(1), line.where, 1, 65535);
    auto text = strings_.find(node.helpId);
    if (text == strings_.end()) line.where.Fail("no such string id: " + token.text);
    node.text = text->second;
  }

  void ReadOptions(const Line& line, size_t from, MenuNode& node) {
    for (size_t i = from; i < line.tokens.size(); ++i) {
      const std::string& option = line.tokens[i].text;
      if (line.tokens[i].quoted) line.where.Fail("unexpected text: " + option);
      if (option == "GRAYED") {
        node.flags |= VKNLG_MENU_GRAYED;
      } else if (option == "CHECKED") {
        node.flags |= VKNLG_MENU_CHECKED;
      } else if (option == "HELP" && i + 1 < line.tokens.size()) {
        node.helpId = ParseNumber(line.tokens[++i].text, line.where, 0, 65535);
      } else {
        line.where.Fail("unknown option: " + option);
      }
    }
  }

  // The program takes the submenus by position: main menu, popup set, toolbar definitions.
  static void CheckLayout(const std::vector<MenuNode>& items, const Where& where) {
    if (items.size() != 3) where.Fail("a menu resource holds exactly 3 submenus");
    for (const MenuNode& item : items) {
      if (!item.IsPopup()) where.Fail("the 3 items of a menu resource must be POPUPs");
    }
    if (items[0].children.size() > kMaxMainMenus) where.Fail("more than 9 main menus");
    if (CountPopups(items[1]) < 9) where.Fail("the popup set needs the 9 context menus 0-8");
    if (CountPopups(items[2]) != 3) where.Fail("the toolbar definitions need 3 POPUPs");
  }

  static size_t CountPopups(const MenuNode& node) {
    size_t n = 0;
    for (const MenuNode& child : node.children) n += child.IsPopup();
    return n;
  }

  std::vector<Line> lines_;
  const StringTable& strings_;
  std::map<std::string, std::vector<MenuNode>> blocks_;
  size_t pos_ = 0;
};

// --- Accelerators ---------------------------------------------------------------------------

int32_t VirtualKey(const std::string& name, const Where& where) {
  static const std::map<std::string, int32_t> kKeys = {
      {"Backspace", 8}, {"Tab", 9},     {"Enter", 13},     {"Pause", 19}, {"Escape", 27},
      {"Space", 32},    {"PageUp", 33}, {"PageDown", 34},  {"End", 35},   {"Home", 36},
      {"Left", 37},     {"Up", 38},     {"Right", 39},     {"Down", 40},  {"Insert", 45},
      {"Delete", 46},   {"Apps", 93},   {"Multiply", 106}, {"Add", 107},  {"Subtract", 109},
      {"Decimal", 110}, {"Divide", 111}, {"Plus", 187},     {"Minus", 189}};
  if (name.size() == 1 &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
    return name[0];
  }
  if (auto key = kKeys.find(name); key != kKeys.end()) return key->second;
  if (name.size() >= 2 && name[0] == 'F') {
    int32_t n = ParseNumber(name.substr(1), where, 1, 24);
    return 111 + n;  // F1 is 112
  }
  if (name.rfind("Numpad", 0) == 0 && name.size() == 7 && name[6] >= '0' && name[6] <= '9') {
    return 96 + (name[6] - '0');
  }
  where.Fail("unknown key: " + name);
}

// "Ctrl+Shift+F9" -> flags and key; every entry is a virtual key without inversion.
VknlgAccel ParseKey(const std::string& spec, const Where& where) {
  VknlgAccel accel{VKNLG_ACCEL_VIRTKEY | VKNLG_ACCEL_NOINVERT, 0, 0};
  size_t start = 0;
  for (size_t plus; (plus = spec.find('+', start)) != std::string::npos; start = plus + 1) {
    std::string modifier = spec.substr(start, plus - start);
    if (modifier == "Ctrl") {
      accel.flags |= VKNLG_ACCEL_CONTROL;
    } else if (modifier == "Shift") {
      accel.flags |= VKNLG_ACCEL_SHIFT;
    } else if (modifier == "Alt") {
      accel.flags |= VKNLG_ACCEL_ALT;
    } else {
      where.Fail("unknown modifier: " + modifier);
    }
  }
  accel.key = VirtualKey(spec.substr(start), where);
  return accel;
}

class AccelParser {
 public:
  explicit AccelParser(std::vector<Line> lines) : lines_(std::move(lines)) {}

  std::map<int32_t, std::vector<VknlgAccel>> Parse() {
    std::map<int32_t, std::vector<VknlgAccel>> tables;
    while (pos_ < lines_.size()) {
      const Line& line = lines_[pos_++];
      if (line.Is("DEFINE") && line.tokens.size() == 2) {
        blocks_[line.tokens[1].text] = ParseEntries(line.where);
      } else if (line.Is("ACCELERATORS") && line.tokens.size() == 2) {
        int32_t id = ParseNumber(line.tokens[1].text, line.where, 1, 65535);
        std::vector<VknlgAccel> entries = ParseEntries(line.where);
        Check(entries, line.where);
        if (!tables.emplace(id, std::move(entries)).second) line.where.Fail("table given twice");
      } else {
        line.where.Fail("expected ACCELERATORS <id> or DEFINE <name>");
      }
    }
    return tables;
  }

 private:
  std::vector<VknlgAccel> ParseEntries(const Where& open) {
    std::vector<VknlgAccel> entries;
    while (pos_ < lines_.size()) {
      const Line& line = lines_[pos_++];
      if (line.Is("END")) return entries;
      if (line.tokens.size() != 2) line.where.Fail("expected <key> <command> or USE <name>");
      if (line.Is("USE")) {
        auto block = blocks_.find(line.tokens[1].text);
        if (block == blocks_.end()) line.where.Fail("no such block: " + line.tokens[1].text);
        entries.insert(entries.end(), block->second.begin(), block->second.end());
        continue;
      }
      VknlgAccel accel = ParseKey(line.tokens[0].text, line.where);
      accel.command = ParseNumber(line.tokens[1].text, line.where, 1, 65535);
      entries.push_back(accel);
    }
    open.Fail("block has no END");
  }

  // The program copies at most 50 entries and takes the first match of a key.
  static void Check(const std::vector<VknlgAccel>& entries, const Where& where) {
    if (entries.size() > kMaxAccelEntries) where.Fail("more than 50 accelerators");
    std::set<std::pair<int32_t, int32_t>> keys;
    for (const VknlgAccel& a : entries) {
      if (!keys.insert({a.flags, a.key}).second) where.Fail("a key is bound twice");
    }
  }

  std::vector<Line> lines_;
  std::map<std::string, std::vector<VknlgAccel>> blocks_;
  size_t pos_ = 0;
};

// --- Output ---------------------------------------------------------------------------------

// A C string literal; octal escapes for everything outside printable ASCII keep it exact.
std::string Literal(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 32 && c < 127 && c != '?') {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\%03o", c);
      out += buffer;
    }
  }
  return out + "\"";
}

void Flatten(const std::vector<MenuNode>& nodes, int level, std::vector<VknlgMenuItem>& out,
             std::vector<const std::string*>& texts) {
  for (const MenuNode& node : nodes) {
    out.push_back({level, node.flags, node.command, node.helpId, nullptr});
    texts.push_back(&node.text);
    Flatten(node.children, level + 1, out, texts);
  }
}

std::string Emit(int32_t language, const StringTable& strings,
                 const std::map<int32_t, std::vector<MenuNode>>& menus,
                 const std::map<int32_t, std::vector<VknlgAccel>>& accels) {
  std::ostringstream o;
  o << "// Generated by vknrc from the resources of language " << language << ". Do not edit.\n"
    << "#include \"lang/vknlg_abi.h\"\n\nnamespace {\n\n";
  o << "const VknlgString kStrings[] = {\n";
  for (const auto& [id, text] : strings) {
    o << "    {" << id << ", " << text.size() << ", " << Literal(text) << "},\n";
  }
  o << "};\n\n";
  for (const auto& [id, nodes] : menus) {
    std::vector<VknlgMenuItem> items;
    std::vector<const std::string*> texts;
    Flatten(nodes, 0, items, texts);
    o << "const VknlgMenuItem kMenu" << id << "[] = {\n";
    for (size_t i = 0; i < items.size(); ++i) {
      const VknlgMenuItem& it = items[i];
      o << "    {" << it.level << ", " << it.flags << ", " << it.command << ", " << it.helpId
        << ", " << Literal(*texts[i]) << "},\n";
    }
    o << "};\n\n";
  }
  o << "const VknlgMenu kMenus[] = {\n";
  for (const auto& [id, nodes] : menus) {
    o << "    {" << id << ", sizeof kMenu" << id << " / sizeof kMenu" << id << "[0], kMenu" << id
      << "},\n";
  }
  o << "    {0, 0, nullptr}};\n\n";
  for (const auto& [id, entries] : accels) {
    o << "const VknlgAccel kAccel" << id << "[] = {\n";
    for (const VknlgAccel& a : entries) {
      o << "    {" << a.flags << ", " << a.key << ", " << a.command << "},\n";
    }
    o << "    {0, 0, 0}};\n\n";
  }
  o << "const VknlgAccelTable kAccelTables[] = {\n";
  for (const auto& [id, entries] : accels) {
    o << "    {" << id << ", " << entries.size() << ", kAccel" << id << "},\n";
  }
  o << "    {0, 0, nullptr}};\n\n";
  o << "const VknlgResources kResources = {VKNLG_ABI_VERSION, " << language << ", "
    << strings.size() << ", kStrings, " << menus.size() << ", kMenus, " << accels.size()
    << ", kAccelTables};\n\n}  // namespace\n\n"
    << "extern \"C\" __attribute__((visibility(\"default\"))) const VknlgResources* "
       "vknlg_resources(void) {\n  return &kResources;\n}\n";
  return o.str();
}

struct Options {
  std::string language, strings, menus, accel, out;
};

Options ParseArgs(int argc, char** argv) {
  Options options;
  std::map<std::string, std::string*> slots = {{"--language", &options.language},
                                               {"--strings", &options.strings},
                                               {"--menus", &options.menus},
                                               {"--accel", &options.accel},
                                               {"--out", &options.out}};
  for (int i = 1; i + 1 < argc; i += 2) {
    auto slot = slots.find(argv[i]);
    if (slot == slots.end()) throw SourceError(std::string("unknown option ") + argv[i]);
    *slot->second = argv[i + 1];
  }
  for (const auto& [name, value] : slots) {
    if (value->empty()) throw SourceError("missing option " + name);
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options options = ParseArgs(argc, argv);
    int32_t language = ParseNumber(options.language, Where{"--language", 0}, 1, 65535);
    StringTable strings = ReadStrings(options.strings);
    auto menus = MenuParser(ReadTokenLines(options.menus), strings).Parse();
    auto accels = AccelParser(ReadTokenLines(options.accel)).Parse();
    std::string source = Emit(language, strings, menus, accels);
    std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
    out << source;
    if (!out.flush()) throw SourceError(options.out + ": cannot be written");
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "vknrc: " << e.what() << "\n";
    return 1;
  }
}
