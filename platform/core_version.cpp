// Identifies the platform core in diagnostics.
extern const char platform_core_name[] = "velmora-core";
