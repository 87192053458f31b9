; The pilots' installer: puts the package's files where INSTALL.txt says,
; keeps every file it replaces, and writes an uninstaller that puts them
; back, except that an installed file the pilot has changed since is never
; deleted or overwritten: it stays, and is listed. Built by
; make_installer.cmake, which passes
;   NAME VERSION STAGE (the laid-out package) FILES (the file list) OUTFILE
;
; Silent use: setup.exe /S /AIRCRAFT=<folder under SIM\Aircraft> /D=<SIM>
; Exit code 0 when installed, 2 when refused.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include LogicLib.nsh
!include FileFunc.nsh
!include MUI2.nsh
!include ${FILES}

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"
InstallDir "C:\Simulator"

!define UNINSTALLER "${NAME}-uninstall.exe"
!define BACKUP_FOLDER "${NAME}-backup"
!define STATE_FILE "installed.ini"
!define KEPT_LOG "${NAME}-kept-files.txt"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"

Var AircraftRel   ; the aircraft folder, relative to SIM\Aircraft
Var AircraftDir   ; the same, full path
Var Reason        ; why an entry is refused, empty when it is accepted
Var KeptCount     ; files the uninstaller kept because they were changed
Var KeptList      ; their lines for the closing message, as many as fit
Var KeptListed    ; how many of them the message holds

; --- Pages -----------------------------------------------------------------

!define MUI_ABORTWARNING
!define MUI_DIRECTORYPAGE_TEXT_TOP "Choose the simulator's main folder: the one holding its program and its Gauges folder."
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE SimulatorPageLeave
!insertmacro MUI_PAGE_DIRECTORY

!define MUI_PAGE_HEADER_TEXT "Aircraft"
!define MUI_PAGE_HEADER_SUBTEXT "Choose the aircraft that receives the panel."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Choose the aircraft's folder inside the simulator's Aircraft folder. Its panel.cfg is kept and put back when you remove the panel."
!define MUI_DIRECTORYPAGE_TEXT_DESTINATION "Aircraft folder"
!define MUI_DIRECTORYPAGE_VARIABLE $AircraftDir
!define MUI_PAGE_CUSTOMFUNCTION_PRE AircraftPagePre
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE AircraftPageLeave
!insertmacro MUI_PAGE_DIRECTORY

!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; --- Checks ----------------------------------------------------------------

; A simulator folder is one with a Gauges folder.
Function CheckSimulator
    StrCpy $Reason ""
    ${IfNot} ${FileExists} "$INSTDIR\Gauges\*.*"
        StrCpy $Reason "$INSTDIR has no Gauges folder: choose the simulator's main folder."
    ${ElseIf} ${FileExists} "$INSTDIR\${BACKUP_FOLDER}\*.*"
        StrCpy $Reason "${NAME} is already installed in $INSTDIR (its backup folder ${BACKUP_FOLDER} is there): remove it with ${UNINSTALLER} first."
    ${ElseIf} ${FileExists} "$INSTDIR\${UNINSTALLER}"
        StrCpy $Reason "${NAME} is already installed in $INSTDIR: remove it with ${UNINSTALLER} first."
    ${EndIf}
FunctionEnd

; The aircraft folder stays inside SIM\Aircraft: a relative path of plain
; names (no drive, no leading separator, no "." or ".." part, no empty
; part), naming a folder that exists. Sets $AircraftDir.
Function CheckAircraft
    StrCpy $Reason ""
    Push $0  ; index
    Push $1  ; character
    Push $2  ; the current part
    Push $3  ; length
    StrLen $3 $AircraftRel
    ${If} $3 = 0
        StrCpy $Reason "No aircraft folder given: name a folder inside $INSTDIR\Aircraft (/AIRCRAFT=<folder>)."
    ${EndIf}
    StrCpy $0 0
    StrCpy $2 ""
    ${Do}
        ${If} $Reason != ""
        ${OrIf} $0 > $3
            ${Break}
        ${EndIf}
        StrCpy $1 $AircraftRel 1 $0
        ${If} $1 == "\"
        ${OrIf} $1 == "/"
        ${OrIf} $1 == ""
            ${If} $2 == ""
            ${OrIf} $2 == "."
            ${OrIf} $2 == ".."
                StrCpy $Reason "The aircraft folder '$AircraftRel' must lie inside $INSTDIR\Aircraft: a relative path without '.', '..' or empty parts."
            ${EndIf}
            StrCpy $2 ""
        ${ElseIf} $1 == ":"
            StrCpy $Reason "The aircraft folder '$AircraftRel' must be relative to $INSTDIR\Aircraft, not a drive path."
        ${Else}
            StrCpy $2 "$2$1"
        ${EndIf}
        IntOp $0 $0 + 1
    ${Loop}
    ${If} $Reason == ""
        StrCpy $AircraftDir "$INSTDIR\Aircraft\$AircraftRel"
        ${IfNot} ${FileExists} "$AircraftDir\*.*"
            StrCpy $Reason "There is no aircraft folder $AircraftDir."
        ${EndIf}
    ${EndIf}
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

; The value of /AIRCRAFT= on the command line, quoted or not: up to its
; closing quote, else up to the next " /" option.
Function ReadAircraftOption
    Push $0  ; parameters
    Push $1  ; index
    Push $2  ; length
    Push $3  ; look-at
    Push $4  ; end marker
    ${GetParameters} $0
    StrLen $2 $0
    StrCpy $1 0
    StrCpy $AircraftRel ""
    StrCpy $4 ""
    ${Do}
        ${If} $1 >= $2
            ${Break}
        ${EndIf}
        StrCpy $3 $0 10 $1
        ${If} $3 == "/AIRCRAFT="
            ; A quote before the option or after its '=' closes the value.
            StrCpy $4 " /"
            ${If} $1 > 0
                IntOp $3 $1 - 1
                StrCpy $3 $0 1 $3
                StrCmp $3 '"' 0 +2
                    StrCpy $4 '"'
            ${EndIf}
            IntOp $1 $1 + 10
            StrCpy $3 $0 1 $1
            ${If} $3 == '"'
                StrCpy $4 '"'
                IntOp $1 $1 + 1
            ${EndIf}
            ${Break}
        ${EndIf}
        IntOp $1 $1 + 1
    ${Loop}
    ${If} $4 != ""
        ${Do}
            ${If} $1 >= $2
                ${Break}
            ${EndIf}
            ${If} $4 == '"'
                StrCpy $3 $0 1 $1
            ${Else}
                StrCpy $3 $0 2 $1
            ${EndIf}
            ${If} $3 == $4
                ${Break}
            ${EndIf}
            StrCpy $3 $0 1 $1
            StrCpy $AircraftRel "$AircraftRel$3"
            IntOp $1 $1 + 1
        ${Loop}
    ${EndIf}
    ; Trailing separators name the same folder.
    ${Do}
        StrCpy $3 $AircraftRel 1 -1
        ${If} $3 != "\"
        ${AndIf} $3 != "/"
        ${AndIf} $3 != " "
            ${Break}
        ${EndIf}
        StrCpy $AircraftRel $AircraftRel -1
    ${Loop}
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Pop $0
FunctionEnd

!macro REFUSE_SILENTLY
    ${If} $Reason != ""
        DetailPrint "$Reason"
        SetErrorLevel 2
        Quit
    ${EndIf}
!macroend

Function .onInit
    ${If} ${Silent}
        Call CheckSimulator
        !insertmacro REFUSE_SILENTLY
        Call ReadAircraftOption
        Call CheckAircraft
        !insertmacro REFUSE_SILENTLY
    ${EndIf}
FunctionEnd

Function SimulatorPageLeave
    Call CheckSimulator
    ${If} $Reason != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION "$Reason"
        Abort
    ${EndIf}
FunctionEnd

Function AircraftPagePre
    ${If} $AircraftDir == ""
        StrCpy $AircraftDir "$INSTDIR\Aircraft"
    ${EndIf}
FunctionEnd

; The folder chosen must be one inside SIM\Aircraft; its part after that
; goes through the same check as /AIRCRAFT=.
Function AircraftPageLeave
    Push $0
    Push $1
    StrCpy $0 "$INSTDIR\Aircraft\"
    StrLen $1 $0
    StrCpy $Reason ""
    StrCpy $AircraftRel $AircraftDir $1
    ${If} $AircraftRel != $0
        StrCpy $Reason "Choose a folder inside $INSTDIR\Aircraft."
    ${Else}
        StrCpy $AircraftRel $AircraftDir "" $1
        Call CheckAircraft
    ${EndIf}
    Pop $1
    Pop $0
    ${If} $Reason != ""
        MessageBox MB_OK|MB_ICONEXCLAMATION "$Reason"
        Abort
    ${EndIf}
FunctionEnd

; --- Telling a changed file -------------------------------------------------

; A file's sum is "<size> <CRC-32>" over all of its bytes. The installer
; records the sum of each file right after writing it; the uninstaller
; takes a file away only while it still has that sum. The CRC-32 is the
; one of zip and gzip, computed by ntdll's RtlComputeCrc32 over 64 KiB
; reads.
!macro FILE_SUM_FUNCTION UN
; Pops a path; pushes the file's sum, or "" when it cannot be opened or read.
Function ${UN}FileSum
    Exch $0  ; the path, then the sum
    Push $1  ; file handle
    Push $2  ; read buffer
    Push $3  ; bytes read
    Push $4  ; ReadFile's result
    Push $5  ; CRC-32 so far
    Push $6  ; size so far
    ClearErrors
    FileOpen $1 $0 r
    ${If} ${Errors}
        StrCpy $0 ""
    ${Else}
        System::Alloc 65536
        Pop $2
        StrCpy $5 0
        StrCpy $6 0
        ${Do}
            System::Call "kernel32::ReadFile(p r1, p r2, i 65536, *i .r3, p 0) i .r4"
            ${If} $4 = 0
                StrCpy $6 ""
                ${Break}
            ${ElseIf} $3 = 0
                ${Break}
            ${EndIf}
            System::Call "ntdll::RtlComputeCrc32(i r5, p r2, i r3) i .r5"
            IntOp $6 $6 + $3
        ${Loop}
        System::Free $2
        FileClose $1
        ${If} $6 == ""
            StrCpy $0 ""
        ${Else}
            IntFmt $5 "%08X" $5
            StrCpy $0 "$6 $5"
        ${EndIf}
    ${EndIf}
    Pop $6
    Pop $5
    Pop $4
    Pop $3
    Pop $2
    Pop $1
    Exch $0
FunctionEnd
!macroend
!insertmacro FILE_SUM_FUNCTION ""
!insertmacro FILE_SUM_FUNCTION "un."

; --- Installing ------------------------------------------------------------

; Where a file of the package goes: Gauges and sound under SIM, the panel
; folder's files in the aircraft's panel folder.
!macro TARGET_FOLDER RESULT GROUP
    !if "${GROUP}" == "panel"
        StrCpy ${RESULT} "$AircraftDir\panel"
    !else
        StrCpy ${RESULT} "$INSTDIR\${GROUP}"
    !endif
!macroend

; Records in the state file the sum of the file just installed at $0\$1
; under the key $2. A file without a sum counts as changed at removal.
Function RecordSum
    Push $3
    Push "$0\$1"
    Call FileSum
    Pop $3
    ${If} $3 != ""
        WriteINIStr "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" sums "$2" "$3"
    ${EndIf}
    Pop $3
FunctionEnd

; Installs one file, first moving a file of the same name into the backup
; folder; the state file records which of the two it was, and the sum of
; what was installed.
!macro PLACE GROUP FILE
    !insertmacro TARGET_FOLDER $0 "${GROUP}"
    ${If} ${FileExists} "$0\${FILE}"
        CreateDirectory "$INSTDIR\${BACKUP_FOLDER}\${GROUP}"
        ClearErrors
        Rename "$0\${FILE}" "$INSTDIR\${BACKUP_FOLDER}\${GROUP}\${FILE}"
        ${If} ${Errors}
            Abort "Cannot keep $0\${FILE} in ${BACKUP_FOLDER}; nothing of it was changed."
        ${EndIf}
        WriteINIStr "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" files "${GROUP}\${FILE}" replaced
    ${Else}
        WriteINIStr "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" files "${GROUP}\${FILE}" new
    ${EndIf}
    SetOutPath "$0"
    File "/oname=${FILE}" "${STAGE}/${GROUP}/${FILE}"
    StrCpy $1 "${FILE}"
    StrCpy $2 "${GROUP}\${FILE}"
    Call RecordSum
!macroend

; Creates a folder the package needs, recording that it did.
!macro MAKE_FOLDER KEY PATH
    ${IfNot} ${FileExists} "${PATH}\*.*"
        CreateDirectory "${PATH}"
        WriteINIStr "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" folders "${KEY}" created
    ${EndIf}
!macroend

Section "Install"
    SetOverwrite on
    ; The state file and the uninstaller first: whatever happens later,
    ; the uninstaller can take back what was done.
    CreateDirectory "$INSTDIR\${BACKUP_FOLDER}"
    WriteINIStr "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" panel aircraft "$AircraftRel"
    WriteINIStr "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" panel version "${VERSION}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${NAME} ${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "Airliner Panel Gauges"
    WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1

    !insertmacro MAKE_FOLDER sound "$INSTDIR\sound"
    !insertmacro MAKE_FOLDER panel "$AircraftDir\panel"
    !insertmacro PACKAGE_FILES PLACE

    ; Another add-on's sound library stays: ours only where none is.
    ${IfNot} ${FileExists} "$INSTDIR\GaugeSound.dll"
        SetOutPath "$INSTDIR"
        File "${STAGE}/GaugeSound.dll"
        WriteINIStr "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" files "GaugeSound.dll" new
        StrCpy $0 "$INSTDIR"
        StrCpy $1 "GaugeSound.dll"
        StrCpy $2 "GaugeSound.dll"
        Call RecordSum
    ${EndIf}
    SetOutPath "$INSTDIR"
SectionEnd

; --- Removing --------------------------------------------------------------

; Notes that the changed file $4 was kept, as $6: a line in the log
; ${KEPT_LOG} beside the backup folder, which outlives the uninstall, and
; one in the closing message while it has room.
Function un.NoteKept
    Push $7  ; the line
    Push $8  ; log handle
    Push $9  ; the log's heading
    ${If} $4 == $6
        StrCpy $7 "$4: changed since it was installed, kept in place"
    ${Else}
        StrCpy $7 "$4: changed since it was installed, kept as $6"
    ${EndIf}
    DetailPrint "$7"
    ${If} $KeptCount = 0
        Push $R0
        Push $R1
        Push $R2
        Push $R3
        Push $R4
        Push $R5
        Push $R6
        ${GetTime} "" "L" $R0 $R1 $R2 $R3 $R4 $R5 $R6
        StrCpy $9 "${NAME} ${VERSION} removed from $INSTDIR on $R2-$R1-$R0 $R4:$R5:$R6; files changed since they were installed were kept:"
        Pop $R6
        Pop $R5
        Pop $R4
        Pop $R3
        Pop $R2
        Pop $R1
        Pop $R0
    ${EndIf}
    ClearErrors
    FileOpen $8 "$INSTDIR\${KEPT_LOG}" a
    ${If} ${Errors}
        DetailPrint "Cannot write $INSTDIR\${KEPT_LOG}."
    ${Else}
        FileSeek $8 0 END
        ${If} $KeptCount = 0
            FileWriteUTF16LE /BOM $8 "$9$\r$\n"
        ${EndIf}
        FileWriteUTF16LE $8 "$7$\r$\n"
        FileClose $8
    ${EndIf}
    ; The message runs out of room long before the log: past that, it
    ; counts the rest.
    StrLen $8 "$KeptList$7"
    ${If} $8 < 640
    ${AndIf} $KeptListed = $KeptCount
        StrCpy $KeptList "$KeptList$7$\r$\n"
        IntOp $KeptListed $KeptListed + 1
    ${EndIf}
    IntOp $KeptCount $KeptCount + 1
    Pop $9
    Pop $8
    Pop $7
FunctionEnd

; Takes back one installed file: $3 its key in the state file, $4 where it
; was installed, $5 where the file it replaced was kept. A file that no
; longer has the sum recorded at install was changed by the pilot and is
; neither deleted nor overwritten: it stays in place when it replaced
; nothing, and is renamed aside (<name>.modified, or .modified.2, ... when
; that is taken) when the replaced file goes back. A file the state file
; does not name was not installed and stays. Each file done is struck from
; the state file, so a removal that stopped half-way can be run again
; without touching a file it already put back or kept. Sets $2 to
; "unfinished" when a file could not be removed, moved aside or put back.
Function un.TakeBack
    Push $1  ; "new" or "replaced"
    Push $6  ; where a changed file was kept, "" when none was
    Push $7
    Push $8
    ReadINIStr $1 "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" files "$3"
    StrCpy $6 ""
    ${If} $1 == "new"
    ${OrIf} $1 == "replaced"
        ${If} ${FileExists} "$4"
            ReadINIStr $7 "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" sums "$3"
            Push "$4"
            Call un.FileSum
            Pop $8
            ${If} $8 == ""
                DetailPrint "Cannot read $4."
                StrCpy $2 "unfinished"
                StrCpy $1 ""
            ${ElseIf} $8 == $7
                ; As installed: taken away below.
            ${ElseIf} $1 == "new"
                StrCpy $6 "$4"
            ${Else}
                StrCpy $6 "$4.modified"
                StrCpy $7 1
                ${DoWhile} ${FileExists} "$6"
                    IntOp $7 $7 + 1
                    StrCpy $6 "$4.modified.$7"
                ${Loop}
                ClearErrors
                Rename "$4" "$6"
                ${If} ${Errors}
                    DetailPrint "Cannot move the changed $4 aside to $6."
                    StrCpy $2 "unfinished"
                    StrCpy $1 ""
                ${EndIf}
            ${EndIf}
        ${EndIf}
    ${EndIf}
    ${If} $6 != ""
    ${AndIf} $1 != ""
        Call un.NoteKept
    ${EndIf}
    ClearErrors
    ${If} $1 == "new"
        ${If} $6 == ""
        ${AndIf} ${FileExists} "$4"
            Delete "$4"
        ${EndIf}
        ${If} ${Errors}
            DetailPrint "Cannot remove $4."
            StrCpy $2 "unfinished"
            StrCpy $1 ""
        ${EndIf}
    ${ElseIf} $1 == "replaced"
        ${If} $6 == ""
        ${AndIf} ${FileExists} "$4"
            Delete "$4"
        ${EndIf}
        ${IfNot} ${Errors}
            Rename "$5" "$4"
        ${EndIf}
        ${If} ${Errors}
            DetailPrint "Cannot put back $4: the kept file stays as $5."
            StrCpy $2 "unfinished"
            StrCpy $1 ""
        ${EndIf}
    ${EndIf}
    ${If} $1 != ""
        DeleteINIStr "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" files "$3"
        DeleteINIStr "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" sums "$3"
    ${EndIf}
    Pop $8
    Pop $7
    Pop $6
    Pop $1
FunctionEnd

!macro TAKE_BACK GROUP FILE
    !insertmacro TARGET_FOLDER $0 "${GROUP}"
    StrCpy $3 "${GROUP}\${FILE}"
    StrCpy $4 "$0\${FILE}"
    StrCpy $5 "$INSTDIR\${BACKUP_FOLDER}\${GROUP}\${FILE}"
    Call un.TakeBack
!macroend

; Removes a folder the installer made, only when it is empty: one that
; holds a kept file, or anything else, stays.
!macro REMOVE_FOLDER KEY PATH
    ReadINIStr $1 "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" folders "${KEY}"
    ${If} $1 == "created"
        RMDir "${PATH}"
    ${EndIf}
!macroend

Section "Uninstall"
    StrCpy $2 ""  ; "unfinished" when a file could not be removed or put back
    StrCpy $KeptCount 0
    StrCpy $KeptList ""
    StrCpy $KeptListed 0
    ClearErrors
    ReadINIStr $AircraftRel "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" panel aircraft
    ${If} ${Errors}
    ${OrIf} $AircraftRel == ""
        Abort "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE} is missing: nothing is removed."
    ${EndIf}
    StrCpy $AircraftDir "$INSTDIR\Aircraft\$AircraftRel"
    !insertmacro PACKAGE_FILES TAKE_BACK
    StrCpy $3 "GaugeSound.dll"
    StrCpy $4 "$INSTDIR\GaugeSound.dll"
    StrCpy $5 "$INSTDIR\${BACKUP_FOLDER}\GaugeSound.dll"
    Call un.TakeBack

    ${If} $KeptCount > 0
    ${AndIfNot} ${Silent}
        ${If} $KeptListed < $KeptCount
            IntOp $0 $KeptCount - $KeptListed
            StrCpy $KeptList "$KeptList(and $0 more)$\r$\n"
        ${EndIf}
        MessageBox MB_OK|MB_ICONINFORMATION "These files were changed after they were installed, so they were kept:$\r$\n$\r$\n$KeptList$\r$\nThe list stays in $INSTDIR\${KEPT_LOG}." /SD IDOK
    ${EndIf}

    ${If} $2 != ""
        ; The state file, the kept files and the uninstaller stay for another try.
        SetErrorLevel 2
        Abort "Some files could not be removed or put back; close the simulator and run ${UNINSTALLER} again."
    ${EndIf}
    !insertmacro REMOVE_FOLDER panel "$AircraftDir\panel"
    !insertmacro REMOVE_FOLDER sound "$INSTDIR\sound"
    Delete "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}"
    RMDir "$INSTDIR\${BACKUP_FOLDER}\Gauges"
    RMDir "$INSTDIR\${BACKUP_FOLDER}\sound"
    RMDir "$INSTDIR\${BACKUP_FOLDER}\panel"
    RMDir "$INSTDIR\${BACKUP_FOLDER}"
    Delete "$INSTDIR\${UNINSTALLER}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
