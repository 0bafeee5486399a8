#!/usr/bin/env python3
"""Starts a program on the X display and waits for the first picture of its
window of a given name: the first damage the program's drawing makes on that
window (the toolkit's windows have no background the server would paint).
Prints `key: value` lines: start_ms (exec to that picture), rss_kb at that
moment, and rss_kb_settled and hwm_kb one second later; then ends the
program.
    premiere_image.py NAME PROGRAM [ARGS...]
"""
import ctypes
import os
import select
import signal
import subprocess
import sys
import time

x11 = ctypes.CDLL("libX11.so.6")
damage = ctypes.CDLL("libXdamage.so.1")


class XAnyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong)]


class XCreateWindowEvent(ctypes.Structure):
    _fields_ = XAnyEvent._fields_ + [("window_cree", ctypes.c_ulong)]


class XDamageNotifyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong)]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("pad", ctypes.c_long * 24)]


CreateNotify = 16
SubstructureNotifyMask = 1 << 19
DamageReportNonEmpty = 2

x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
x11.XPending.argtypes = [ctypes.c_void_p]
x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
# Errors on windows already gone are expected: keep them quiet.
GestionnaireErreur = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
_silence = GestionnaireErreur(lambda d, e: 0)
x11.XSetErrorHandler(_silence)
damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
damage.XDamageCreate.restype = ctypes.c_ulong
damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
damage.XDamageSubtract.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong]


def nom_fenetre(dpy, fenetre, atome_nom, atome_utf8):
    type_ = ctypes.c_ulong()
    format_ = ctypes.c_int()
    n = ctypes.c_ulong()
    reste = ctypes.c_ulong()
    donnees = ctypes.c_void_p()
    if x11.XGetWindowProperty(dpy, fenetre, atome_nom, 0, 256, 0, atome_utf8, ctypes.byref(type_),
                              ctypes.byref(format_), ctypes.byref(n), ctypes.byref(reste),
                              ctypes.byref(donnees)) != 0 or not donnees.value:
        return None
    texte = ctypes.string_at(donnees.value, n.value).decode("utf-8", "replace")
    x11.XFree(donnees)
    return texte


def memoire(pid):
    valeurs = {}
    with open(f"/proc/{pid}/status") as f:
        for ligne in f:
            cle, _, reste = ligne.partition(":")
            if cle in ("VmRSS", "VmHWM"):
                valeurs[cle] = int(reste.split()[0])
    return valeurs


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    nom = sys.argv[1]
    dpy = x11.XOpenDisplay(None)
    if not dpy:
        sys.exit("premiere_image.py: pas d'affichage X")
    base, erreur = ctypes.c_int(), ctypes.c_int()
    if not damage.XDamageQueryExtension(dpy, ctypes.byref(base), ctypes.byref(erreur)):
        sys.exit("premiere_image.py: l'extension DAMAGE manque")
    racine = x11.XDefaultRootWindow(dpy)
    atome_nom = x11.XInternAtom(dpy, b"_NET_WM_NAME", 0)
    atome_utf8 = x11.XInternAtom(dpy, b"UTF8_STRING", 0)
    x11.XSelectInput(dpy, racine, SubstructureNotifyMask)
    x11.XSync(dpy, 0)
    connexion = x11.XConnectionNumber(dpy)

    debut = time.monotonic()
    programme = subprocess.Popen(sys.argv[2:], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    evenement = XEvent()
    fin = debut + 20
    image_ms = None
    while image_ms is None:
        if not x11.XPending(dpy):
            if programme.poll() is not None or time.monotonic() > fin:
                break
            select.select([connexion], [], [], 0.05)
            continue
        x11.XNextEvent(dpy, ctypes.byref(evenement))
        if evenement.type == CreateNotify:
            cree = ctypes.cast(ctypes.byref(evenement), ctypes.POINTER(XCreateWindowEvent)).contents
            damage.XDamageCreate(dpy, cree.window_cree, DamageReportNonEmpty)
            x11.XFlush(dpy)
        elif evenement.type == base.value:
            note = ctypes.cast(ctypes.byref(evenement), ctypes.POINTER(XDamageNotifyEvent)).contents
            if nom_fenetre(dpy, note.drawable, atome_nom, atome_utf8) == nom:
                image_ms = 1000 * (time.monotonic() - debut)
            else:
                damage.XDamageSubtract(dpy, note.damage, 0, 0)
                x11.XFlush(dpy)
    if image_ms is None:
        programme.kill()
        sys.exit(f"premiere_image.py: aucune image de la fenêtre « {nom} »")
    tout_de_suite = memoire(programme.pid)
    time.sleep(1)
    ensuite = memoire(programme.pid)
    programme.send_signal(signal.SIGTERM)
    programme.wait()
    print(f"start_ms: {image_ms:.1f}")
    print(f"rss_kb: {tout_de_suite['VmRSS']}")
    print(f"rss_kb_settled: {ensuite['VmRSS']}")
    print(f"hwm_kb: {ensuite['VmHWM']}")


if __name__ == "__main__":
    main()
