// Where velmora.cfg lives. A velmora.cfg in the current folder is the one
// read and written, as it always was; without one, the file lives in the
// user's configuration folder, $XDG_CONFIG_HOME/velmora/ (~/.config/velmora/
// when the variable is unset or not an absolute path), so that a program
// started from the desktop's menu, in the home folder or in a folder it may
// not write, keeps its settings where a desktop keeps them.
#include <sys/stat.h>
#ifdef _WIN32
#include <direct.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/settings.h"

char settings_path[SETTINGS_PATH_SIZE];

static bool absolute(const char *path) { return path != nullptr && path[0] == '/'; }

#ifdef _WIN32
// On Windows the file lives in the user's roaming application data folder,
// %APPDATA%\velmora\ (written with forward slashes, which Windows takes).
static std::string config_home() {
    const char *app_data = std::getenv("APPDATA");
    if (app_data == nullptr || app_data[0] == 0) return "";
    std::string folder = app_data;
    for (char &c : folder) {
        if (c == '\\') c = '/';
    }
    bool drive = folder.size() >= 3 && folder[1] == ':' && folder[2] == '/';
    if (!drive && folder.compare(0, 2, "//") != 0) return "";
    while (folder.size() > 3 && folder.back() == '/') folder.pop_back();
    return folder;
}
static int lstat(const char *path, struct stat *info) { return stat(path, info); }
static int mkdir(const char *path, int) { return _mkdir(path); }
#else
// The configuration folder of the XDG base directories, "" when neither the
// environment nor the password database names a home.
static std::string config_home() {
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    if (absolute(xdg)) return xdg;
    const char *home = std::getenv("HOME");
    if (!absolute(home)) {
        const passwd *entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (!absolute(home)) return "";
    std::string folder = home;
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return (folder == "/" ? "" : folder) + "/.config";
}
#endif

static void store_path(const std::string &path) {
    std::strncpy(settings_path, path.c_str(), sizeof settings_path - 1);
    settings_path[sizeof settings_path - 1] = 0;
}

const char *settings_file_path() {
    struct stat info;
    std::string config = config_home();
    // Anything by the bare name here counts, a link that leads nowhere too.
    if (lstat(SETTINGS_FILE_NAME, &info) == 0 || config.empty() ||
        config.size() + std::strlen("/velmora/") + std::strlen(SETTINGS_FILE_NAME) >= sizeof settings_path) {
        store_path(SETTINGS_FILE_NAME);
    } else {
        store_path(config + "/velmora/" + SETTINGS_FILE_NAME);
    }
    return settings_path;
}

// Creates each missing folder on the way to the file (new ones readable by
// the user alone, as configuration folders are); 1 when the folder is there.
int32_t make_settings_folder(const char *path) {
    if (path == nullptr) return 0;
    std::string folder = path;
    size_t slash = folder.rfind('/');
    if (slash == std::string::npos) return 1;  // the current folder
    folder.resize(slash);
    for (size_t at = 1; at <= folder.size(); at++) {
        if (at != folder.size() && folder[at] != '/') continue;
        std::string part = folder.substr(0, at);
        struct stat there;
        if (stat(part.c_str(), &there) == 0) continue;  // a drive such as C: cannot be made again
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return 0;
    }
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) ? 1 : 0;
}

// "~/..." for a path in the home folder; a path too long for the notice
// keeps its end, after "...".
void settings_path_for_display(const char *path, char *out, int32_t size) {
    if (out == nullptr || size <= 0) return;
    std::string shown = path != nullptr ? path : "";
    const char *home = std::getenv("HOME");
    if (absolute(home) && std::strlen(home) > 1) {
        std::string prefix = home;
        if (prefix.back() == '/') prefix.pop_back();
        if (shown.compare(0, prefix.size() + 1, prefix + "/") == 0) shown = std::string("~").append(shown, prefix.size());
    }
    size_t room = size_t(size) - 1;
    if (shown.size() > room && room > 3) shown = std::string("...").append(shown, shown.size() - (room - 3));
    std::strncpy(out, shown.c_str(), room);
    out[room] = 0;
}
