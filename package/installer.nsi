; The pilots' installer: puts the package's files where INSTALL.txt says,
; keeps every file it replaces, and writes an uninstaller that puts them
; back. Built by make_installer.cmake, which passes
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
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"

Var AircraftRel   ; the aircraft folder, relative to SIM\Aircraft
Var AircraftDir   ; the same, full path
Var Reason        ; why an entry is refused, empty when it is accepted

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

; Installs one file, first moving a file of the same name into the backup
; folder; the state file records which of the two it was.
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
    ${EndIf}
    SetOutPath "$INSTDIR"
SectionEnd

; --- Removing --------------------------------------------------------------

; Removes one installed file and puts back the one it replaced; a file the
; state file does not name was not installed and stays. Each file done is
; struck from the state file, so a removal that stopped half-way can be run
; again without touching a file it already put back.
!macro TAKE_BACK GROUP FILE
    !insertmacro TARGET_FOLDER $0 "${GROUP}"
    ReadINIStr $1 "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" files "${GROUP}\${FILE}"
    ${If} $1 == "new"
        ClearErrors
        Delete "$0\${FILE}"
        ${If} ${Errors}
            DetailPrint "Cannot remove $0\${FILE}."
            StrCpy $2 "unfinished"
        ${Else}
            DeleteINIStr "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" files "${GROUP}\${FILE}"
        ${EndIf}
    ${ElseIf} $1 == "replaced"
        ClearErrors
        Delete "$0\${FILE}"
        ${IfNot} ${Errors}
            Rename "$INSTDIR\${BACKUP_FOLDER}\${GROUP}\${FILE}" "$0\${FILE}"
        ${EndIf}
        ${If} ${Errors}
            DetailPrint "Cannot put back $0\${FILE}: the kept file stays in $INSTDIR\${BACKUP_FOLDER}\${GROUP}."
            StrCpy $2 "unfinished"
        ${Else}
            DeleteINIStr "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" files "${GROUP}\${FILE}"
        ${EndIf}
    ${EndIf}
!macroend

!macro REMOVE_FOLDER KEY PATH
    ReadINIStr $1 "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" folders "${KEY}"
    ${If} $1 == "created"
        RMDir "${PATH}"
    ${EndIf}
!macroend

Section "Uninstall"
    StrCpy $2 ""  ; "unfinished" when a file could not be removed or put back
    ClearErrors
    ReadINIStr $AircraftRel "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" panel aircraft
    ${If} ${Errors}
    ${OrIf} $AircraftRel == ""
        Abort "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE} is missing: nothing is removed."
    ${EndIf}
    StrCpy $AircraftDir "$INSTDIR\Aircraft\$AircraftRel"
    !insertmacro PACKAGE_FILES TAKE_BACK
    ReadINIStr $1 "$INSTDIR\${BACKUP_FOLDER}\${STATE_FILE}" files "GaugeSound.dll"
    ${If} $1 == "new"
        Delete "$INSTDIR\GaugeSound.dll"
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
