// The front end's system on Unix: arguments and file names are bytes, taken here only
// when they are valid UTF-8.
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <type_traits>

#include "info/ShownText.h"
#include "program/FrontEndSystem.h"

namespace vantrel {

std::optional<std::vector<std::string>> PlainArguments(int argc, char** argv) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) {
    std::string word = argv[i];
    if (i == 0) {
      out.push_back(std::move(word));
      continue;
    }
    // A name that is not plain UTF-8 throughout is the module's to show (ValidUtf8
    // also takes a leading U+FEFF away, so such a name goes there too).
    if (ValidUtf8(word) != word) return std::nullopt;
    out.push_back(std::move(word));
  }
  return out;
}

bool ReadPlainFile(const std::string& path, std::size_t limit, std::string& bytes) {
  // As the module reads it: what the path names is checked first, so a pipe or a
  // device is never opened, and the file is opened without blocking.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= limit;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
      if (have == bytes.size()) {
        if (bytes.size() > limit) break;
        bytes.resize(std::min(bytes.size() * 2 + 4096, limit + 1));
      }
      const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ok = got == 0;
        break;
      }
      have += static_cast<std::size_t>(got);
    }
    ok = ok && have <= limit;
    bytes.resize(have);
  }
  ::close(fd);
  return ok;
}

bool TakeModuleLocale() {
  // Qt takes the locale the environment names, and wants its character set UTF-8.
  std::setlocale(LC_ALL, "");
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

std::string StreamErrorText(int errnoValue) {
  char buffer[256] = {};
  // GNU and XSI strerror_r differ in what they return; both fill or point to the text.
  auto text = [&](auto result) -> const char* {
    if constexpr (std::is_same_v<decltype(result), char*>)
      return result;
    else
      return result == 0 ? buffer : "Unknown error";
  };
  return text(::strerror_r(errnoValue, buffer, sizeof buffer));
}

}  // namespace vantrel
