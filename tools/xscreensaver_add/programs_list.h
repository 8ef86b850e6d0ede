#pragma once
// XScreenSaver's list of hacks, the `programs:` resource, as text: finding it in the user's
// ~/.xscreensaver or in the system's app-defaults file, telling whether a hack is in it, and
// adding one entry without touching any other byte.
//
// The resource's value spans lines joined by a trailing backslash; its entries are separated by
// the two characters \n. An entry is "[-] [visual:] ["Name"] command args", where a leading dash
// disables the hack without removing it.

#include <optional>
#include <string>
#include <string_view>

// The first `programs:` resource of a resource file: the bytes of its lines, the newline of the
// last one included. `*programs:` and `XScreenSaver.programs:` count as well.
struct ProgramsResource {
  std::size_t Begin = 0;
  std::size_t End = 0;
};
std::optional<ProgramsResource> FindProgramsResource(std::string_view text);

// The entry whose command is `program` (compared by file name, so a full path counts too), if
// the list holds one, disabled or not; without its separator and surrounding blanks.
std::optional<std::string> FindEntry(std::string_view text, const ProgramsResource& resource,
                                     std::string_view program);

// The line that lists `command` as an OpenGL hack, without a line ending: it ends in "\n\" so
// that the list goes on with the next line.
std::string EntryLine(std::string_view command);

// The text with `entryLine` as the first entry of its list. When the resource's first line goes
// on to the next, as XScreenSaver writes it, the entry is a line of its own inserted after it and
// no other byte changes; a list written on one line gets the backslash it needs to go on.
std::string InsertEntry(std::string_view text, const ProgramsResource& resource,
                        std::string_view entryLine);

// The text with every entry of `program` (compared as FindEntry compares) taken out of its list,
// disabled ones too, and no other byte changed: a line that held only such an entry goes, and a
// list that ended with it ends on the line before. Unchanged when the list has none.
std::string RemoveEntries(std::string_view text, const ProgramsResource& resource,
                          std::string_view program);

// The `programs:` resource of a ~/.xscreensaver: the list of the system's app-defaults text,
// written the way ~/.xscreensaver writes resources, with `entryLine` added; the entry alone when
// `appDefaults` has no list.
std::string ProgramsResourceFrom(std::string_view appDefaults, std::string_view entryLine);

// A whole ~/.xscreensaver: a comment naming where the list came from, then the resource.
std::string NewUserFile(std::string_view programsResource, std::string_view defaultsName);
