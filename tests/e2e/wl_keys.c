// A keyboard for the end-to-end tests under a Wayland compositor: one virtual keyboard that
// stays connected for the whole test (so the window keeps its focus and no key is lost after a
// keyboard enter), with the standard keymap of a layout, so keycodes and keysyms are those of a
// real keyboard. Modifier and lock state is tracked as a compositor tracks a real keyboard's.
// It also makes a virtual pointer that only gives the seat a pointer (the compositor's cursor
// commands move and click it).
//
// Usage: wl_keys LAYOUT < COMMANDS, one command a line:
//   key COMBO...   each COMBO pressed and released in turn, xdotool's names: ctrl+s, KP_Down
//   down NAME      press and hold a key;  up NAME  release it
//   type TEXT      type the characters of TEXT (UTF-8); ones the layout lacks on a spare key
//   layout NAME    switch to the standard keymap of another layout ("us,ru" holds two groups)
//   group N        lock the keymap's group N (0 the first), as a layout switch key does
//   delay MS       pause between keys (default 20)
//   wheel V [H]    turn the pointer's wheel V notches down (negative: up) and H to the right
//   sync TOKEN     wait until the compositor has every key sent so far, then print TOKEN
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

static struct wl_display* display;
static struct wl_seat* seat;
static struct zwp_virtual_keyboard_manager_v1* manager;
static struct zwp_virtual_keyboard_v1* keyboard;
static struct zwlr_virtual_pointer_manager_v1* pointer_manager;
static struct zwlr_virtual_pointer_v1* pointer;
static struct xkb_context* context;
static struct xkb_keymap* keymap;
static struct xkb_state* state;
static char* base_keymap; // the layout's own keymap as text, for adding a spare key to
static char layout_name[64];
static unsigned delay_ms = 20;
static xkb_mod_mask_t sent_mods[4] = {~0u, ~0u, ~0u, ~0u};

static void die(const char* what) {
    fprintf(stderr, "wl_keys: %s\n", what);
    exit(1);
}

static void on_global(void* data, struct wl_registry* registry, uint32_t name,
                      const char* interface, uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && seat == NULL)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        pointer_manager =
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void on_global_remove(void* data, struct wl_registry* registry, uint32_t name) {
    (void)data;
    (void)registry;
    (void)name;
}

static const struct wl_registry_listener registry_listener = {on_global, on_global_remove};

static uint32_t now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

// Writes out what is queued, waiting while the socket is full (a long batch of keys).
static void flush(void) {
    while (wl_display_flush(display) < 0) {
        if (errno != EAGAIN) die("the compositor closed the connection");
        struct pollfd p = {wl_display_get_fd(display), POLLOUT, 0};
        poll(&p, 1, 1000);
    }
}

static void pause_ms(unsigned ms) {
    if (ms == 0) return;
    struct timespec ts = {ms / 1000, (long)(ms % 1000) * 1000000};
    nanosleep(&ts, NULL);
}

static void send_modifiers(void) {
    xkb_mod_mask_t mods[4] = {
        xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
        xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
        xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
        xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE),
    };
    if (memcmp(mods, sent_mods, sizeof mods) == 0) return;
    memcpy(sent_mods, mods, sizeof mods);
    zwp_virtual_keyboard_v1_modifiers(keyboard, mods[0], mods[1], mods[2], mods[3]);
}

// Makes the keymap current, on the compositor too; keeps the lock state (Num Lock) as it was.
static void use_keymap(struct xkb_keymap* next) {
    char* text = xkb_keymap_get_as_string(next, XKB_KEYMAP_FORMAT_TEXT_V1);
    if (text == NULL) die("cannot write the keymap");
    size_t size = strlen(text) + 1;
    int fd = memfd_create("wl_keys-keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != (ssize_t)size) die("cannot hold the keymap");
    free(text);
    zwp_virtual_keyboard_v1_keymap(keyboard, XKB_KEYMAP_FORMAT_TEXT_V1, fd, (uint32_t)size);
    close(fd);
    xkb_mod_mask_t locked = state ? xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED) : 0;
    if (state) xkb_state_unref(state);
    if (keymap) xkb_keymap_unref(keymap);
    keymap = next;
    state = xkb_state_new(keymap);
    xkb_state_update_mask(state, 0, 0, locked, 0, 0, 0);
    memset(sent_mods, 0xff, sizeof sent_mods);
    send_modifiers();
    flush();
}

static void load_layout(const char* layout) {
    struct xkb_rule_names names = {"evdev", "pc105", layout, "", ""};
    struct xkb_keymap* next = xkb_keymap_new_from_names(context, &names, 0);
    if (next == NULL) die("unknown layout");
    snprintf(layout_name, sizeof layout_name, "%s", layout);
    free(base_keymap);
    base_keymap = xkb_keymap_get_as_string(next, XKB_KEYMAP_FORMAT_TEXT_V1);
    use_keymap(next);
}

// One key event as a real keyboard makes it: the evdev code, then the new modifier state.
static void send_key(xkb_keycode_t code, int pressed) {
    zwp_virtual_keyboard_v1_key(keyboard, now_ms(), code - 8, pressed ? 1 : 0);
    xkb_state_update_key(state, code, pressed ? XKB_KEY_DOWN : XKB_KEY_UP);
    send_modifiers();
    flush();
    pause_ms(delay_ms / 2);
}

// The keycode and shift level (0 or 1) that give the keysym in the current layout; 0 if none.
static xkb_keycode_t find_key(xkb_keysym_t sym, int* level_out) {
    xkb_keycode_t best = 0;
    int best_level = 2;
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap);
         code <= xkb_keymap_max_keycode(keymap); code++) {
        xkb_layout_index_t layout = xkb_state_key_get_layout(state, code);
        if (layout == XKB_LAYOUT_INVALID) continue;
        int levels = (int)xkb_keymap_num_levels_for_key(keymap, code, layout);
        for (int level = 0; level < levels && level < best_level; level++) {
            const xkb_keysym_t* syms;
            int n = xkb_keymap_key_get_syms_by_level(keymap, code, layout, level, &syms);
            if (n == 1 && syms[0] == sym) {
                best = code;
                best_level = level;
            }
        }
    }
    *level_out = best_level;
    return best;
}

// A keysym the layout lacks goes on a key that has none, as xdotool does on X.
static xkb_keycode_t spare_key(xkb_keysym_t sym) {
    xkb_keycode_t spare = 0;
    for (xkb_keycode_t code = xkb_keymap_max_keycode(keymap); code > xkb_keymap_min_keycode(keymap);
         code--) {
        if (xkb_keymap_num_layouts_for_key(keymap, code) == 0 &&
            xkb_keymap_key_get_name(keymap, code) != NULL) {
            spare = code;
            break;
        }
    }
    if (spare == 0) die("no spare key for a character outside the layout");
    char sym_name[64];
    xkb_keysym_get_name(sym, sym_name, sizeof sym_name);
    // The symbols section is the last one: its closing "};" is the one before the keymap's.
    char* end = strrchr(base_keymap, '}');
    char* close = end;
    while (close > base_keymap && !(close != end && close[-1] == '\n' && close[0] == '}'))
        close--;
    if (close == base_keymap) die("cannot read the keymap's sections");
    size_t head = (size_t)(close - base_keymap);
    char line[160];
    snprintf(line, sizeof line, "\tkey <%s> { [ %s ] };\n", xkb_keymap_key_get_name(keymap, spare),
             sym_name);
    char* text = malloc(strlen(base_keymap) + strlen(line) + 1);
    memcpy(text, base_keymap, head);
    strcpy(text + head, line);
    strcat(text, close);
    struct xkb_keymap* next =
        xkb_keymap_new_from_string(context, text, XKB_KEYMAP_FORMAT_TEXT_V1, 0);
    free(text);
    if (next == NULL) die("the keymap with a spare key does not compile");
    use_keymap(next);
    return spare;
}

static xkb_keysym_t parse_keysym(const char* name) {
    static const struct {
        const char* alias;
        const char* keysym;
    } aliases[] = {
        {"ctrl", "Control_L"}, {"control", "Control_L"}, {"shift", "Shift_L"},
        {"alt", "Alt_L"},      {"super", "Super_L"},     {"meta", "Meta_L"},
    };
    for (size_t i = 0; i < sizeof aliases / sizeof aliases[0]; i++)
        if (strcasecmp(name, aliases[i].alias) == 0) name = aliases[i].keysym;
    if (strncmp(name, "0x", 2) == 0) return (xkb_keysym_t)strtoul(name, NULL, 16);
    xkb_keysym_t sym = xkb_keysym_from_name(name, XKB_KEYSYM_NO_FLAGS);
    if (sym == XKB_KEY_NoSymbol) sym = xkb_keysym_from_name(name, XKB_KEYSYM_CASE_INSENSITIVE);
    return sym;
}

// The key for a keysym, and whether Shift must be held for it.
static xkb_keycode_t key_for(xkb_keysym_t sym, int* shift) {
    int level;
    xkb_keycode_t code = find_key(sym, &level);
    if (code == 0) {
        code = spare_key(sym);
        level = 0;
    }
    *shift = level == 1;
    return code;
}

static xkb_keycode_t shift_key(void) {
    int level;
    return find_key(XKB_KEY_Shift_L, &level);
}

// Presses the keysym (with Shift when its level needs it) and releases it.
static void tap(xkb_keysym_t sym, int shift_held) {
    int shift;
    xkb_keycode_t code = key_for(sym, &shift);
    int add_shift = shift && !shift_held;
    if (add_shift) send_key(shift_key(), 1);
    send_key(code, 1);
    send_key(code, 0);
    if (add_shift) send_key(shift_key(), 0);
}

static void combo(char* chord) {
    xkb_keysym_t syms[8];
    int n = 0;
    for (char* name = strtok(chord, "+"); name != NULL && n < 8; name = strtok(NULL, "+")) {
        syms[n] = parse_keysym(name);
        if (syms[n] == XKB_KEY_NoSymbol) {
            fprintf(stderr, "wl_keys: unknown key %s\n", name);
            return;
        }
        n++;
    }
    if (n == 0) return;
    xkb_keycode_t held[8];
    int shift_held = 0;
    for (int i = 0; i < n - 1; i++) {
        int shift;
        held[i] = key_for(syms[i], &shift);
        if (syms[i] == XKB_KEY_Shift_L || syms[i] == XKB_KEY_Shift_R) shift_held = 1;
        send_key(held[i], 1);
    }
    tap(syms[n - 1], shift_held);
    for (int i = n - 2; i >= 0; i--)
        send_key(held[i], 0);
    pause_ms(delay_ms - delay_ms / 2);
}

static void type_text(const char* text) {
    const unsigned char* p = (const unsigned char*)text;
    while (*p) {
        uint32_t cp;
        int len = *p < 0x80 ? 1 : *p < 0xE0 ? 2 : *p < 0xF0 ? 3 : 4;
        cp = len == 1 ? *p : len == 2 ? *p & 0x1F : len == 3 ? *p & 0x0F : *p & 0x07;
        for (int i = 1; i < len && p[i]; i++)
            cp = (cp << 6) | (p[i] & 0x3F);
        p += len;
        xkb_keysym_t sym = cp == '\n' ? XKB_KEY_Return : xkb_utf32_to_keysym(cp);
        if (sym == XKB_KEY_NoSymbol) continue;
        tap(sym, 0);
        pause_ms(delay_ms - delay_ms / 2);
    }
}

// Notches of a mouse wheel, 15 degrees each, as one frame of the pointer.
static void wheel(int vertical, int horizontal) {
    if (pointer == NULL) {
        fprintf(stderr, "wl_keys: the compositor offers no virtual pointer\n");
        return;
    }
    uint32_t time = now_ms();
    zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
    if (vertical != 0)
        zwlr_virtual_pointer_v1_axis_discrete(pointer, time, WL_POINTER_AXIS_VERTICAL_SCROLL,
                                              wl_fixed_from_int(15 * vertical), vertical);
    if (horizontal != 0)
        zwlr_virtual_pointer_v1_axis_discrete(pointer, time, WL_POINTER_AXIS_HORIZONTAL_SCROLL,
                                              wl_fixed_from_int(15 * horizontal), horizontal);
    zwlr_virtual_pointer_v1_frame(pointer);
    wl_display_flush(display);
}

static void hold(const char* name, int pressed) {
    int shift;
    xkb_keysym_t sym = parse_keysym(name);
    if (sym == XKB_KEY_NoSymbol) {
        fprintf(stderr, "wl_keys: unknown key %s\n", name);
        return;
    }
    send_key(key_for(sym, &shift), pressed);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s LAYOUT < COMMANDS\n", argv[0]);
        return 2;
    }
    display = wl_display_connect(NULL);
    if (display == NULL) die("cannot connect to the compositor");
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (seat == NULL || manager == NULL) die("the compositor offers no virtual keyboard");
    keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
    // A pointer too, where the compositor offers one: a seat without a pointer device gives the
    // programs no pointer at all, so the compositor's cursor commands could not click.
    if (pointer_manager != NULL)
        pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointer_manager, seat);
    context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    load_layout(argv[1]);
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);

    char* line = NULL;
    size_t cap = 0;
    ssize_t len;
    while ((len = getline(&line, &cap, stdin)) >= 0) {
        if (len > 0 && line[len - 1] == '\n') line[--len] = '\0';
        char* arg = strchr(line, ' ');
        if (arg)
            *arg++ = '\0';
        else
            arg = line + len;
        if (strcmp(line, "key") == 0) {
            char* save = NULL;
            for (char* c = strtok_r(arg, " ", &save); c; c = strtok_r(NULL, " ", &save))
                combo(c);
        } else if (strcmp(line, "type") == 0) {
            type_text(arg);
        } else if (strcmp(line, "down") == 0 || strcmp(line, "up") == 0) {
            hold(arg, line[0] == 'd');
        } else if (strcmp(line, "wheel") == 0) {
            int vertical = 0, horizontal = 0;
            sscanf(arg, "%d %d", &vertical, &horizontal);
            wheel(vertical, horizontal);
        } else if (strcmp(line, "layout") == 0) {
            load_layout(arg);
        } else if (strcmp(line, "group") == 0) {
            xkb_state_update_mask(state, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                                  xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                                  xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED), 0, 0,
                                  (xkb_layout_index_t)atoi(arg));
            send_modifiers();
            flush();
        } else if (strcmp(line, "delay") == 0) {
            delay_ms = (unsigned)atoi(arg);
        } else if (strcmp(line, "sync") == 0) {
            if (wl_display_roundtrip(display) < 0) die("the compositor closed the connection");
            printf("%s\n", arg);
            fflush(stdout);
        } else if (line[0] != '\0') {
            fprintf(stderr, "wl_keys: unknown command %s\n", line);
        }
    }
    zwp_virtual_keyboard_v1_destroy(keyboard);
    if (pointer != NULL) zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
