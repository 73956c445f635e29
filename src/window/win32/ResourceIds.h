#pragma once

// Identifiers shared by the resource script and the window's code.

#define IDI_PROGRAM 1
#define IDB_TOOLBAR16 101
#define IDB_TOOLBAR32 102
#define IDB_LOGO 103
