/* The recording MIDI device: a Wine audio driver (selected by HKCU\Software\Wine\Drivers
 * Audio=tndlmidi, loaded as winetndlmidi.drv) whose one MIDI output writes each message it gets
 * to the file TNDLMIDI_LOG names, one line each:
 *   <ms> open | <ms> close | <ms> reset | <ms> <status in hex> <data1> <data2> | <ms> long <bytes>
 * where <ms> counts from the first message. While TNDLMIDI_LOG is unset it has no device, so a
 * prefix that selects it still behaves as a machine without MIDI. Wave sound and the device
 * list are ALSA's: those entry points pass to winealsa.drv. */
#include <windows.h>

#include <mmddk.h>
#include <stdio.h>

/* winmm exports it; the SDK headers do not declare it. */
BOOL WINAPI DriverCallback(DWORD_PTR callback, DWORD flags, HDRVR device, DWORD message, DWORD_PTR user,
                           DWORD_PTR first, DWORD_PTR second);

static DWORD firstTick;
static BOOL started;

static BOOL LogName(char *name, DWORD size) {
    DWORD length = GetEnvironmentVariableA("TNDLMIDI_LOG", name, size);
    return length > 0 && length < size;
}

/* The time is taken before the file is opened, which takes a while under emulation. */
static void LogLine(const char *text) {
    char name[MAX_PATH];
    FILE *log;
    DWORD now = GetTickCount();
    if (!LogName(name, sizeof name)) return;
    if (!started) {
        firstTick = now;
        started = TRUE;
    }
    log = fopen(name, "ab");
    if (!log) return;
    fprintf(log, "%lu %s\n", (unsigned long)(now - firstTick), text);
    fclose(log);
}

static void LogShortMessage(DWORD message) {
    char text[32];
    snprintf(text, sizeof text, "%02lX %lu %lu", message & 0xFF, (message >> 8) & 0xFF, (message >> 16) & 0xFF);
    LogLine(text);
}

static DWORD GiveCaps(MIDIOUTCAPSW *caps, DWORD size) {
    MIDIOUTCAPSW mine;
    ZeroMemory(&mine, sizeof mine);
    mine.wMid = 0xFF;
    mine.wPid = 1;
    mine.vDriverVersion = 0x100;
    lstrcpyW(mine.szPname, L"Tandel MIDI recorder");
    mine.wTechnology = MOD_MIDIPORT;
    mine.wChannelMask = 0xFFFF;
    memcpy(caps, &mine, size < sizeof mine ? size : sizeof mine);
    return MMSYSERR_NOERROR;
}

/* Open and close tell the opener's callback, as every device must. */
static MIDIOPENDESC openDescription;
static DWORD openFlags;

static void Notify(UINT message, DWORD_PTR parameter) {
    DriverCallback(openDescription.dwCallback, HIWORD(openFlags), (HDRVR)openDescription.hMidi, message,
                   openDescription.dwInstance, parameter, 0);
}

static DWORD Open(const MIDIOPENDESC *description, DWORD flags) {
    openDescription = *description;
    openFlags = flags;
    LogLine("open");
    Notify(MOM_OPEN, 0);
    return MMSYSERR_NOERROR;
}

static DWORD Close(void) {
    LogLine("close");
    Notify(MOM_CLOSE, 0);
    return MMSYSERR_NOERROR;
}

static DWORD LongData(MIDIHDR *header) {
    char text[32];
    snprintf(text, sizeof text, "long %lu", (unsigned long)header->dwBufferLength);
    LogLine(text);
    header->dwFlags = (header->dwFlags & ~MHDR_INQUEUE) | MHDR_DONE;
    Notify(MOM_DONE, (DWORD_PTR)header);
    return MMSYSERR_NOERROR;
}

static DWORD SetPrepared(MIDIHDR *header, BOOL prepared) {
    header->dwFlags = prepared ? header->dwFlags | MHDR_PREPARED : header->dwFlags & ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

DWORD WINAPI modMessage(UINT device, UINT message, DWORD_PTR user, DWORD_PTR first, DWORD_PTR second) {
    char name[MAX_PATH];
    (void)device;
    (void)user;
    switch (message) {
        case DRVM_INIT:
        case DRVM_EXIT:
        case DRVM_ENABLE:
        case DRVM_DISABLE: return MMSYSERR_NOERROR;
        case MODM_GETNUMDEVS: return LogName(name, sizeof name) ? 1 : 0;
        case MODM_GETDEVCAPS: return GiveCaps((MIDIOUTCAPSW *)first, (DWORD)second);
        case MODM_OPEN: return Open((const MIDIOPENDESC *)first, (DWORD)second);
        case MODM_CLOSE: return Close();
        case MODM_DATA: LogShortMessage((DWORD)first); return MMSYSERR_NOERROR;
        case MODM_LONGDATA: return LongData((MIDIHDR *)first);
        case MODM_PREPARE: return SetPrepared((MIDIHDR *)first, TRUE);
        case MODM_UNPREPARE: return SetPrepared((MIDIHDR *)first, FALSE);
        case MODM_RESET: LogLine("reset"); return MMSYSERR_NOERROR;
        case MODM_GETVOLUME: *(DWORD *)first = 0xFFFFFFFF; return MMSYSERR_NOERROR;
        case MODM_SETVOLUME: return MMSYSERR_NOERROR;
        default: return MMSYSERR_NOTSUPPORTED;
    }
}

LRESULT WINAPI DriverProc(DWORD_PTR id, HDRVR driver, UINT message, LPARAM first, LPARAM second) {
    switch (message) {
        case DRV_LOAD:
        case DRV_FREE:
        case DRV_OPEN:
        case DRV_CLOSE:
        case DRV_ENABLE:
        case DRV_DISABLE: return 1;
        case DRV_QUERYCONFIGURE: return 0;
        case DRV_CONFIGURE: return DRVCNF_OK;
        case DRV_INSTALL:
        case DRV_REMOVE: return DRVCNF_RESTART;
        default: return DefDriverProc(id, driver, message, first, second);
    }
}

/* The audio device interface: ALSA's, so that wave sound behaves as without this driver. */
int WINAPI GetPriority(void) { return 3; /* preferred */ }

static FARPROC AlsaEntry(const char *name) {
    static HMODULE alsa;
    if (!alsa) alsa = LoadLibraryA("winealsa.drv");
    return alsa ? GetProcAddress(alsa, name) : NULL;
}

typedef HRESULT(WINAPI *EndpointIds)(int, WCHAR ***, GUID **, UINT *, UINT *);
typedef HRESULT(WINAPI *AudioEndpoint)(void *, void *, void **);
typedef HRESULT(WINAPI *SessionManager)(void *, void **);
typedef HRESULT(WINAPI *PropValue)(GUID *, const void *, void *);

HRESULT WINAPI GetEndpointIDs(int flow, WCHAR ***ids, GUID **guids, UINT *count, UINT *defaultIndex) {
    EndpointIds entry = (EndpointIds)AlsaEntry("GetEndpointIDs");
    return entry ? entry(flow, ids, guids, count, defaultIndex) : E_FAIL;
}

HRESULT WINAPI GetAudioEndpoint(void *key, void *device, void **client) {
    AudioEndpoint entry = (AudioEndpoint)AlsaEntry("GetAudioEndpoint");
    return entry ? entry(key, device, client) : E_FAIL;
}

HRESULT WINAPI GetAudioSessionManager(void *device, void **manager) {
    SessionManager entry = (SessionManager)AlsaEntry("GetAudioSessionManager");
    return entry ? entry(device, manager) : E_FAIL;
}

HRESULT WINAPI GetPropValue(GUID *guid, const void *property, void *value) {
    PropValue entry = (PropValue)AlsaEntry("GetPropValue");
    return entry ? entry(guid, property, value) : E_FAIL;
}
