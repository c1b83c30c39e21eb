// Resource and control ids of the program. Every .rc file in res/ includes this header.
#pragma once

// Dialog templates.
#define IDD_MAIN 127
#define IDD_ABOUT 150
#define IDD_GAME_OVER 152
#define IDD_RECORDS 154

// Program icon; the command buttons' normal (400..405) and hover (500..505) icons; the
// replay button's hover (601) and normal (602) icons.
#define IDI_PROGRAM 128
#define IDI_BUTTON_NORMAL_FIRST 400
#define IDI_BUTTON_HOVER_FIRST 500
#define IDI_REPLAY_HOVER 601
#define IDI_REPLAY_NORMAL 602

// Cell pictures 101 (empty), 102..106 (colours 1..5), 107..111 (highlighted); progress
// pictures 607..610 for smartness 1..4.
#define IDB_CELL_FIRST 101
#define IDB_CELL_COLOUR_FIRST 102
#define IDB_PROGRESS_BASE 606
// The look with shapes on the blocks: colours 1..5 (112..116) and highlighted (117..121).
#define IDB_SHAPED_CELL_COLOUR_FIRST 112
#define IDB_SHAPED_CELL_HIGHLIGHTED_FIRST 117

// Strings: tooltips of the command buttons (300..305), the replay button and the track bar.
#define IDS_TIP_COMMAND_FIRST 300
#define IDS_TIP_REPLAY 603
#define IDS_TIP_SMARTNESS 605

// Controls of the main window.
#define IDC_BOARD 100
#define IDC_NEW_GAME 200
#define IDC_LOAD_GAME 201
#define IDC_SAVE_GAME 202
#define IDC_UNDO 203
#define IDC_RECORDS 204
#define IDC_RULES 205
#define IDC_REPLAY 600
#define IDC_SMARTNESS 604
#define IDC_PROGRESS 606
#define IDC_COMPUTER 611
#define IDC_SCORE 700
#define IDC_GROUP_VALUE 701
#define IDC_COMPUTER_SCORE 702
#define IDC_SCORE_LABEL 800
#define IDC_GROUP_VALUE_LABEL 801
#define IDC_COLOUR_COUNT_FIRST 900
#define IDC_STATISTICS 905
#define IDC_SWATCH 0xFFFF

// Records dialog (template 154): the name field, the rows' name and score buttons, and the
// tooltip of a filled row.
#define IDC_NAME_FIELD 1027
#define IDC_RECORD_NAME_FIRST 1039
#define IDC_RECORD_SCORE_FIRST 1049
#define IDS_RECORD_ROW_TIP 8

// Layout number dialog (template 156): the number of the layout on the board, and the
// field in which a number is typed.
#define IDD_LAYOUT_NUMBER 156
#define IDC_LAYOUT_SHOWN 1101
#define IDC_LAYOUT_TYPED 1102

// The program's own items of the main window's system menu, below one separator. The
// system keeps the low four bits of a system command, so the ids go in steps of 0x10.
#define IDM_LAYOUT_NUMBER 0x0010
#define IDM_SHAPES 0x0020

// Rules and about dialog (template 150): the blinking words and the rules list.
#define IDC_BLINKING_LINK 1035
#define IDC_RULES_LIST 1037
