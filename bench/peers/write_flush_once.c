/* The floor of a batch write for the benchmarks: copies every file of FROM into
   TO as a new hidden temporary, flushes the file system once, then renames each
   temporary to its name. Usage: write_flush_once FROM TO */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  DIR* from = opendir(argv[1]);
  int to = open(argv[2], O_RDONLY | O_DIRECTORY);
  if (!from || to < 0) return 1;
  static char names[20000][256];
  static char buffer[1 << 20];
  int count = 0;
  struct dirent* e;
  while ((e = readdir(from)) && count < 20000) {
    if (e->d_name[0] == '.') continue;
    int in = openat(dirfd(from), e->d_name, O_RDONLY);
    ssize_t n = in < 0 ? -1 : read(in, buffer, sizeof buffer);
    if (in >= 0) close(in);
    if (n < 0) return 1;
    char temporary[300];
    snprintf(temporary, sizeof temporary, ".%.255s.tmp", e->d_name);
    int out = openat(to, temporary, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0 || write(out, buffer, (size_t)n) != n || close(out) != 0) return 1;
    strcpy(names[count++], e->d_name);
  }
  if (syncfs(to) != 0) return 1;
  for (int i = 0; i < count; ++i) {
    char temporary[300];
    snprintf(temporary, sizeof temporary, ".%.255s.tmp", names[i]);
    if (renameat(to, temporary, to, names[i]) != 0) return 1;
  }
  closedir(from);
  return 0;
}
