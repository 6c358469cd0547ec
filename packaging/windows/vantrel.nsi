; Vantrel's installer: a per-user install (no administrator), into
; %LOCALAPPDATA%\Programs\Vantrel unless /D= names another folder; /S installs silently.
; scripts/package-windows.sh runs makensis with:
;   VERSION   the program's version (2021.12.16)
;   STAGE     the folder holding the files to install (the portable zip's content)
;   FILES     a generated script of File commands for STAGE
;   UNFILES   a generated script of Delete/RMDir commands for the same files
;   OUTFILE   the installer to write
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!ifndef VERSION | STAGE | FILES | UNFILES | OUTFILE
  !error "run through scripts/package-windows.sh"
!endif

!define NAME "Vantrel"
!define PUBLISHER "Kesto"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${NAME}"
; The file class the program's association writes is its own file name.
!define FILE_CLASS "vantrel.exe"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
; A reinstall goes where the last one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${NAME} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${__FILEDIR__}\vantrel.ico"
!define MUI_UNICON "${__FILEDIR__}\vantrel.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start ${NAME}"
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function StartProgram
  ; From its own folder, as the Start-menu entry starts it.
  SetOutPath "$INSTDIR"
  Exec '"$INSTDIR\vantrel.exe"'
FunctionEnd

Section "Install"
  ; Over an earlier installation: its own uninstaller removes the files it installed (which
  ; this version may no longer have), in place and waiting, keeping the user's association,
  ; setting and answered first-run question. Only ours: the folder the uninstall key names.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  StrCmp $0 "$INSTDIR" 0 +3
  IfFileExists "$INSTDIR\uninstall.exe" 0 +2
    ExecWait '"$INSTDIR\uninstall.exe" /S /UPGRADE _?=$INSTDIR'
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The working folder of a shortcut is the output folder: the program's own.
  CreateDirectory "$SMPROGRAMS\${NAME}"
  CreateShortcut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\vantrel.exe" "" "$INSTDIR\vantrel.exe" 0
  CreateShortcut "$SMPROGRAMS\${NAME}\Uninstall ${NAME}.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vantrel.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

; Sets $0 to 1 when the registry text $0 names this installation's program (quoted or not,
; with or without arguments after it), else to 0.
Function un.NamesThisProgram
  StrCpy $1 $0 1
  StrCmp $1 '"' 0 +2
    StrCpy $0 $0 "" 1
  StrCpy $2 "$INSTDIR\vantrel.exe"
  StrLen $3 $2
  StrCpy $1 $0 $3
  StrCpy $5 $0 1 $3
  StrCpy $0 0
  StrCmp $1 $2 0 done
  ; The path itself, not a longer name that begins with it.
  StrCmp $5 "" yes
  StrCmp $5 '"' yes
  StrCmp $5 " " yes
  StrCmp $5 "," yes done
  yes:
    StrCpy $0 1
  done:
FunctionEnd

Section "Uninstall"
  !include "${UNFILES}"
  Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
  Delete "$SMPROGRAMS\${NAME}\Uninstall ${NAME}.lnk"
  RMDir "$SMPROGRAMS\${NAME}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; Run by a newer installer (see above): what the user made stays.
  ${un.GetParameters} $0
  ClearErrors
  ${un.GetOptions} $0 "/UPGRADE" $1
  IfErrors 0 done

  ; Written by the program beside itself once the association question was answered.
  Delete "$INSTDIR\assoc.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  ; The .FIG association, when the program of this installation wrote it.
  ReadRegStr $0 HKCU "Software\Classes\${FILE_CLASS}\DefaultIcon" ""
  Call un.NamesThisProgram
  StrCpy $4 $0
  ReadRegStr $0 HKCU "Software\Classes\${FILE_CLASS}\shell\open\command" ""
  Call un.NamesThisProgram
  IntOp $4 $4 | $0
  IntCmp $4 0 association_done
    DeleteRegKey HKCU "Software\Classes\${FILE_CLASS}"
    ReadRegStr $0 HKCU "Software\Classes\.FIG" ""
    StrCmp $0 "${FILE_CLASS}" 0 +3
      DeleteRegValue HKCU "Software\Classes\.FIG" ""
      DeleteRegKey /ifempty HKCU "Software\Classes\.FIG"
    ; SHCNE_ASSOCCHANGED: Explorer forgets the old icon and command.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  association_done:

  ; The saved zoom.
  DeleteRegKey HKCU "Software\${NAME}\${NAME}"
  DeleteRegKey /ifempty HKCU "Software\${NAME}"
  done:
SectionEnd
