/*
 * Edits the resource as raw text through byte offsets, so that whatever is not changed is copied
 * through as it stood. FindProgramsResource gives the range that FindEntry, InsertEntry and
 * RemoveEntries take together with the same text; after an edit that range no longer fits and has
 * to be found again. Lookup joins the lines into one value before splitting it into entries, while
 * removal goes line by line to keep the line breaks. ProgramsResourceFrom runs the same search and
 * insertion on the system's text.
 */
#include "programs_list.h"

#include <vector>

namespace {

constexpr std::string_view Blanks = " \t";
// A backslash and the letter n, two characters in the file, not a newline.
constexpr std::string_view EntrySeparator = "\\n";

struct Line {
  std::size_t Begin;
  std::size_t End;  // after its newline, if it has one
};

// "a\nb" gives {0, 2} and {2, 3}. A final newline adds no empty line after it, and empty text
// gives no lines at all, so callers that take front() need text that is not empty.
std::vector<Line> LinesOf(std::string_view text) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t newline = text.find('\n', begin);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    lines.push_back({begin, end});
    begin = end;
  }
  return lines;
}

// A line without its line ending.
std::string_view ContentOf(std::string_view text, const Line& line) {
  std::string_view content = text.substr(line.Begin, line.End - line.Begin);
  if (content.ends_with('\n')) content.remove_suffix(1);
  // With CRLF endings the carriage return would otherwise hide a joining backslash from GoesOn.
  if (content.ends_with('\r')) content.remove_suffix(1);
  return content;
}

bool GoesOn(std::string_view content) { return content.ends_with('\\'); }

std::string_view TrimmedStart(std::string_view text) {
  const std::size_t first = text.find_first_not_of(Blanks);
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view Trimmed(std::string_view text) {
  text = TrimmedStart(text);
  const std::size_t last = text.find_last_not_of(Blanks);
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// Where the name "programs" starts in a line that sets the resource, else npos. The app-defaults
// file writes "*programs:", a user's file "programs:".
std::size_t ProgramsNameAt(std::string_view content) {
  const std::string_view start = TrimmedStart(content);
  std::string_view rest = start;
  for (std::string_view prefix : {"XScreenSaver.", "XScreenSaver*", "*"}) {
    if (rest.starts_with(prefix)) {
      rest.remove_prefix(prefix.size());
      break;
    }
  }
  if (!rest.starts_with("programs")) return std::string_view::npos;
  // The colon, blanks allowed before it, rules out longer names that merely begin with "programs".
  if (!TrimmedStart(rest.substr(8)).starts_with(':')) return std::string_view::npos;
  // What is left is a tail of the content, so the difference in size is its offset: 10 - 9 = 1 for
  // "*programs:".
  return content.size() - rest.size();
}

bool IsComment(std::string_view content) {
  const std::string_view start = TrimmedStart(content);
  return start.starts_with('!') || start.starts_with('#');
}

// The resource's value: its lines joined, each without its line ending and joining backslash.
std::string ValueOf(std::string_view text, const ProgramsResource& resource) {
  std::string value;
  for (const Line& line : LinesOf(text.substr(resource.Begin, resource.End - resource.Begin))) {
    // The lines were measured from the start of the resource, so its offset is added back to index
    // the full text.
    std::string_view content =
        ContentOf(text, {resource.Begin + line.Begin, resource.Begin + line.End});
    // Only the first line carries the resource name; later lines may hold colons of their own, as
    // in "GL:", which must stay.
    if (value.empty() && line.Begin == 0) content.remove_prefix(content.find(':') + 1);
    if (GoesOn(content)) content.remove_suffix(1);
    value += content;
  }
  return value;
}

// The file name of an entry's command: past a disabling dash, a visual ("GL:") and a quoted
// name, the first word, after its last slash.
std::string_view CommandNameOf(std::string_view entry) {
  // Each step strips one optional part from the front, so their order must follow the entry's
  // syntax: `- GL: "Name" /usr/bin/benthorix --root` ends up as `benthorix`.
  entry = Trimmed(entry);
  if (entry.starts_with('-')) entry = TrimmedStart(entry.substr(1));
  // The first blank or quote ends the first word, which is a visual only if a colon comes right
  // before; this also handles a quoted name that follows the colon without a blank.
  const std::size_t word = entry.find_first_of(" \t\"");
  if (word != std::string_view::npos && word > 0 && entry[word - 1] == ':') {
    entry = TrimmedStart(entry.substr(word));
  }
  if (entry.starts_with('"')) {
    const std::size_t close = entry.find('"', 1);
    entry = close == std::string_view::npos ? std::string_view{}
                                            : TrimmedStart(entry.substr(close + 1));
  }
  entry = entry.substr(0, entry.find_first_of(Blanks));
  // The size test keeps a lone quote from making size() - 2 wrap round.
  if (entry.size() > 1 && (entry.front() == '\'' || entry.front() == '"')) {
    entry = entry.substr(1, entry.size() - 2);
  }
  // Without a slash, npos + 1 wraps to 0 and the whole word is kept.
  return entry.substr(entry.find_last_of('/') + 1);
}

// The entry as the list's last one: it ends the resource instead of going on.
std::string_view LastEntryLine(std::string_view entryLine) {
  // Only the joining backslash goes; the \n separator before it stays.
  return entryLine.ends_with('\\') ? entryLine.substr(0, entryLine.size() - 1) : entryLine;
}

}  // namespace

std::optional<ProgramsResource> FindProgramsResource(std::string_view text) {
  const std::vector<Line> lines = LinesOf(text);
  bool continued = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view content = ContentOf(text, lines[i]);
    // A line that continues another resource's value is skipped even if it looks like a
    // `programs:` line.
    if (!continued && ProgramsNameAt(content) != std::string_view::npos) {
      std::size_t last = i;
      while (last + 1 < lines.size() && GoesOn(ContentOf(text, lines[last]))) ++last;
      return ProgramsResource{lines[i].Begin, lines[last].End};
    }
    // A comment ends at its line; a resource's value goes on while its lines say so.
    continued = GoesOn(content) && (continued || !IsComment(content));
  }
  return std::nullopt;
}

std::optional<std::string> FindEntry(std::string_view text, const ProgramsResource& resource,
                                     std::string_view program) {
  const std::string value = ValueOf(text, resource);
  std::size_t begin = 0;
  // Using <= lets an empty value, or the end after a final separator, count as one empty entry;
  // the step past the separator then ends the loop.
  while (begin <= value.size()) {
    std::size_t end = value.find(EntrySeparator, begin);
    if (end == std::string::npos) end = value.size();
    const std::string_view entry = std::string_view(value).substr(begin, end - begin);
    // The entry points into the local value, so a copy is returned.
    if (CommandNameOf(entry) == program) return std::string(Trimmed(entry));
    begin = end + EntrySeparator.size();
  }
  return std::nullopt;
}

std::string EntryLine(std::string_view command) {
  return "  GL: \t\t\t\t" + std::string(command) + "\t\t\t    \\n\\";
}

std::string InsertEntry(std::string_view text, const ProgramsResource& resource,
                        std::string_view entryLine) {
  // The resource must hold at least one line, as every range from FindProgramsResource does.
  const Line first = LinesOf(text.substr(resource.Begin)).front();
  const std::size_t firstEnd = resource.Begin + first.End;
  const std::string_view content = ContentOf(text, {resource.Begin, firstEnd});
  std::string result(text.substr(0, firstEnd));
  if (GoesOn(content)) {
    result += std::string(entryLine) + "\n";
  } else {
    // The whole list on one line: it goes on now, and the entry closes it.
    result.resize(resource.Begin + content.size());
    // A list with entries needs a separator before the new one: `programs: a` becomes `programs: a
    // \n\` with the entry on the next line. An empty list gets just the joining backslash, so no
    // blank entry comes first.
    const bool empty = Trimmed(content.substr(content.find(':') + 1)).empty();
    result += empty ? "\t\\\n" : " \\n\\\n";
    result += std::string(LastEntryLine(entryLine)) + "\n";
  }
  result += text.substr(firstEnd);
  return result;
}

std::string RemoveEntries(std::string_view text, const ProgramsResource& resource,
                          std::string_view program) {
  std::vector<std::string> kept;  // the resource's lines, each with its own line ending
  const std::string_view list = text.substr(resource.Begin, resource.End - resource.Begin);
  const std::vector<Line> lines = LinesOf(list);
  bool changed = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view whole = list.substr(lines[i].Begin, lines[i].End - lines[i].Begin);
    const std::string_view content = ContentOf(list, lines[i]);
    // Whatever ContentOf cut off, "\n", "\r\n" or nothing, is kept to be put back unchanged.
    const std::string_view ending = whole.substr(content.size());
    // The part of the line that holds entries: after the name on the first line, before the
    // backslash that joins the next.
    const std::size_t bodyBegin = i == 0 ? content.find(':') + 1 : 0;
    const std::size_t bodyEnd = GoesOn(content) ? content.size() - 1 : content.size();
    const std::string_view body = content.substr(bodyBegin, bodyEnd - bodyBegin);

    std::vector<std::string_view> pieces;
    bool removedHere = false;
    for (std::size_t begin = 0; begin <= body.size();) {
      std::size_t end = body.find(EntrySeparator, begin);
      if (end == std::string_view::npos) end = body.size();
      const std::string_view piece = body.substr(begin, end - begin);
      // Empty pieces are kept so that joining restores the remaining separators: taking b out of
      // `x \n b \n` leaves the pieces "x " and "", which give `x \n`.
      if (!Trimmed(piece).empty() && CommandNameOf(piece) == program) {
        removedHere = true;
      } else {
        pieces.push_back(piece);
      }
      begin = end + EntrySeparator.size();
    }
    if (!removedHere) {
      kept.emplace_back(whole);
      continue;
    }
    changed = true;
    std::string newBody;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      if (k > 0) newBody += EntrySeparator;
      newBody += pieces[k];
    }
    // The first line stays even when emptied, since it carries the resource name.
    if (i > 0 && Trimmed(newBody).empty()) {
      // The line held nothing else. Were it the list's last, the line before now ends the list.
      if (!GoesOn(content) && !kept.empty()) {
        std::string& before = kept.back();
        // Looking past the line ending finds the backslash in CRLF files too, and erasing that one
        // character leaves the ending alone. If it stayed, the text after the resource would be
        // read as part of the list.
        const std::size_t joiner = before.find_last_not_of("\r\n");
        if (joiner != std::string::npos && before[joiner] == '\\') before.erase(joiner, 1);
      }
      continue;
    }
    // The name and colon, if this is the first line, and the joining backslash lie outside the
    // body, so they are put back around it.
    kept.push_back(std::string(content.substr(0, bodyBegin)) + newBody +
                   std::string(content.substr(bodyEnd)) + std::string(ending));
  }
  if (!changed) return std::string(text);
  std::string result(text.substr(0, resource.Begin));
  for (const std::string& line : kept) result += line;
  result += text.substr(resource.End);
  return result;
}

std::string ProgramsResourceFrom(std::string_view appDefaults, std::string_view entryLine) {
  const std::optional<ProgramsResource> found = FindProgramsResource(appDefaults);
  if (!found) return "programs:\t\\\n" + std::string(LastEntryLine(entryLine)) + "\n";
  std::string resource(appDefaults.substr(found->Begin, found->End - found->Begin));
  // Drops what stands before the name, turning "*programs:" into "programs:". The first line is
  // the one the search matched, so the offset is never npos.
  resource.erase(0, ProgramsNameAt(ContentOf(resource, LinesOf(resource).front())));
  if (!resource.ends_with('\n')) resource += '\n';
  // The text was cut out and shortened, so the range found earlier no longer applies and the whole
  // string is the resource.
  return InsertEntry(resource, ProgramsResource{0, resource.size()}, entryLine);
}

// The defaults' name lands inside a # comment and so must not contain a newline. The resource
// comes last and brings its own line ending.
std::string NewUserFile(std::string_view programsResource, std::string_view defaultsName) {
  return "# XScreenSaver Preferences File\n"
         "# Made by benthorix-xscreensaver-add: the list of hacks of " +
         std::string(defaultsName) +
         "\n# with Benthorix added. Every other setting keeps XScreenSaver's default.\n\n" +
         std::string(programsResource);
}
