/* Preloaded into the test processes by scripts/checks/sanitizers.sh (built
 * there without sanitizers): a dlclose that leaves Mesa's DRI drivers loaded.
 *
 * A program using OpenGL under Xvfb loads Mesa's software driver
 * (swrast_dri.so), and the GLX library unloads it again when the program
 * closes its X display, before the leak check at exit. Memory the driver
 * keeps in its own globals then counts as leaked, and the report shows it at
 * addresses of no loaded module, which a suppression cannot name. With the
 * driver left mapped, its globals still reach that memory. Every other
 * library is unloaded as usual. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

int dlclose(void *handle) {
    static int (*next)(void *);
    struct link_map *map = NULL;
    if (!next) next = (int (*)(void *))dlsym(RTLD_NEXT, "dlclose");
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && strstr(map->l_name, "/dri/"))
        return 0;
    return next(handle);
}
