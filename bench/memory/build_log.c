/* Logs each program software GL compiles: an LD_PRELOAD shim around LLVM's
 * LLVMModuleCreateWithNameInContext, which llvmpipe calls once for each fragment shader, vertex
 * shader and triangle set-up variant it builds, writing a line with the seconds since the
 * program started and the module's name ("fs12_variant0", "draw_llvm_vs_variant0",
 * "setup_variant_3") into the file named by BUILD_LOG_FILE. Built against Debian 12's LLVM 15,
 * whose symbols carry the version LLVM_15 (build_log.map). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void *(*module_create_fn)(const char *name, void *context);

static FILE *log_file;
static struct timespec started;

__attribute__((constructor)) static void open_log(void) {
  const char *path = getenv("BUILD_LOG_FILE");
  log_file = path ? fopen(path, "w") : NULL;
  if (log_file) setvbuf(log_file, NULL, _IOLBF, 0);
  clock_gettime(CLOCK_MONOTONIC, &started);
}

void *LLVMModuleCreateWithNameInContext(const char *name, void *context) {
  static module_create_fn real;
  if (!real) {
    real = (module_create_fn)dlvsym(RTLD_NEXT, "LLVMModuleCreateWithNameInContext", "LLVM_15");
  }
  if (log_file) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    fprintf(log_file, "%.3f %s\n",
            (double)(now.tv_sec - started.tv_sec) + (double)(now.tv_nsec - started.tv_nsec) / 1e9,
            name);
  }
  return real ? real(name, context) : NULL;
}
