#!/usr/bin/env python3
# Draws the editor windows' toolbar pictures (24 x 24 BMP with alpha) with
# ImageMagick. Run from this directory; the pictures are committed, so the
# build needs no ImageMagick. Names follow the command, so both editor windows share them.
import subprocess

FONT = "DejaVu-Sans-Bold"
BASE = ["-size", "24x24", "xc:none", "-strokewidth", "1"]
# 32-bit BMP with an alpha mask (version 4 header), which Qt reads with its
# transparency.
BMP = ["-define", "bmp:format=bmp4", "-type", "TrueColorAlpha"]
LUPE = ["-stroke", "black", "-strokewidth", "2", "-fill", "white", "-draw", "circle 10,10 10,3",
        "-strokewidth", "3", "-draw", "line 15,15 21,21"]


def bild(name, *ops):
    subprocess.run(["convert", *BASE, *ops, *BMP, name + ".bmp"], check=True)


def text(t, x, y, size, farbe, gravity=None):
    ops = ["-fill", farbe, "-stroke", "none", "-font", FONT, "-pointsize", str(size)]
    if gravity:
        ops += ["-gravity", gravity]
    return ops + ["-draw", f"text {x},{y} '{t}'"]


bild("new", "-stroke", "black", "-fill", "white", "-draw", "polygon 5,2 15,2 19,6 19,22 5,22",
     "-fill", "none", "-draw", "polyline 15,2 15,6 19,6")
bild("open", "-stroke", "#8a6d00", "-fill", "#f2c94c", "-draw", "polygon 2,6 9,6 11,8 21,8 21,20 2,20",
     "-fill", "#f7dd80", "-draw", "polygon 5,11 23,11 20,20 2,20")
bild("save", "-stroke", "#1f3f8f", "-fill", "#3a66c8", "-draw", "rectangle 3,3 21,21", "-fill", "white",
     "-stroke", "none", "-draw", "rectangle 6,4 18,11", "-fill", "#1f3f8f", "-draw", "rectangle 8,15 16,21")
bild("cut", "-stroke", "black", "-strokewidth", "2", "-fill", "none", "-draw", "circle 7,18 7,15",
     "-draw", "circle 17,18 17,15", "-draw", "line 9,15 17,3", "-draw", "line 15,15 7,3")
bild("copy", "-stroke", "black", "-fill", "white", "-draw", "rectangle 3,3 14,16", "-draw", "rectangle 9,8 20,21")
bild("paste", "-stroke", "#6b4a1f", "-fill", "#b5834a", "-draw", "rectangle 4,4 18,21", "-fill", "white",
     "-stroke", "black", "-draw", "rectangle 9,9 21,22", "-fill", "#555555", "-stroke", "none",
     "-draw", "rectangle 8,2 14,6")
bild("del", "-stroke", "#cc0000", "-strokewidth", "4", "-draw", "line 5,5 19,19", "-draw", "line 19,5 5,19")
bild("undo", "-stroke", "#1f5fbf", "-strokewidth", "3", "-fill", "none", "-draw", "arc 5,6 21,20 180,360",
     "-draw", "line 21,13 21,18", "-stroke", "none", "-fill", "#1f5fbf", "-draw", "polygon 1,12 9,12 5,19")
subprocess.run(["convert", "undo.bmp", "-flop", *BMP, "redo.bmp"], check=True)
bild("mark", "-stroke", "#00aa00", "-strokewidth", "2", "-fill", "#00aa0040", "-draw", "rectangle 6,2 18,22",
     "-stroke", "#cc0000", "-fill", "none", "-draw", "polyline 1,18 8,8 15,14 23,4")
bild("stift", "-stroke", "black", "-fill", "#f2c94c", "-draw", "polygon 15,3 21,9 9,21 3,21 3,15",
     "-fill", "#333333", "-draw", "polygon 3,17 7,21 3,21", "-stroke", "#cc0000", "-strokewidth", "2",
     "-draw", "line 15,3 21,9")
bild("verschieben", "-stroke", "black", "-strokewidth", "2", "-draw", "line 12,3 12,21", "-draw", "line 3,12 21,12",
     "-stroke", "none", "-fill", "black", "-draw", "polygon 12,0 8,5 16,5", "-draw", "polygon 12,24 8,19 16,19",
     "-draw", "polygon 0,12 5,8 5,16", "-draw", "polygon 24,12 19,8 19,16",
     "-fill", "#cc0000", "-draw", "circle 12,12 12,8")
bild("punktinfo", "-stroke", "#cc0000", "-strokewidth", "2", "-draw", "line 1,22 7,15",
     "-fill", "#cc0000", "-stroke", "none", "-draw", "circle 7,15 7,12",
     "-fill", "#1f5fbf", "-draw", "circle 16,8 16,1", *text("i", 14, 13, 12, "white"))
bild("xyzeigen", "-stroke", "#999999", "-draw", "line 12,0 12,24", "-draw", "line 0,12 24,12",
     *text("x", 1, 10, 11, "black"), *text("y", 14, 22, 11, "black"),
     "-stroke", "#e6c800", "-strokewidth", "2", "-draw", "line 19,1 19,9")
bild("punktdel", "-stroke", "#cc0000", "-strokewidth", "2", "-draw", "line 1,18 10,6", "-draw", "line 10,6 23,12",
     "-fill", "#cc0000", "-stroke", "none", "-draw", "circle 10,6 10,3", "-stroke", "black", "-strokewidth", "2",
     "-draw", "line 13,15 21,23", "-draw", "line 21,15 13,23")
bild("geradeteilen", "-stroke", "#cc0000", "-strokewidth", "2", "-draw", "line 2,20 22,4",
     "-fill", "#cc0000", "-stroke", "none", "-draw", "circle 2,20 2,17", "-draw", "circle 22,4 22,1",
     "-fill", "#00aa00", "-draw", "circle 12,12 12,8")
bild("zeitbasis", "-stroke", "black", "-strokewidth", "2", "-fill", "white", "-draw", "circle 12,12 12,2",
     "-draw", "line 12,12 12,5", "-draw", "line 12,12 17,14")
bild("geradenlaenge", "-stroke", "#cc0000", "-strokewidth", "2", "-draw", "line 2,7 22,7", "-stroke", "black",
     "-draw", "line 4,17 20,17", "-stroke", "none", "-fill", "black", "-draw", "polygon 1,17 6,13 6,21",
     "-draw", "polygon 23,17 18,13 18,21", "-stroke", "black", "-strokewidth", "1", "-draw", "line 2,3 2,11",
     "-draw", "line 22,3 22,11")
bild("zoomplus", *LUPE, "-strokewidth", "2", "-draw", "line 6,10 14,10", "-draw", "line 10,6 10,14")
bild("zoomminus", *LUPE, "-strokewidth", "2", "-draw", "line 6,10 14,10")
bild("zoommark", *LUPE, "-stroke", "#00aa00", "-strokewidth", "2", "-fill", "none", "-draw", "rectangle 7,7 13,13")
bild("zoomvoll", *LUPE, "-stroke", "#1f5fbf", "-strokewidth", "2", "-fill", "none",
     "-draw", "polyline 5,13 8,7 12,11 15,6")
for n in range(1, 5):
    bild(f"k{n}", "-stroke", "#333333", "-fill", "#e8e8e8", "-draw", "roundrectangle 2,2 21,21 4,4",
         *text(str(n), 0, 1, 16, "#cc0000", "center"))
bild("leer")
bild("help", "-fill", "#1f5fbf", "-stroke", "none", "-draw", "circle 12,12 12,1", *text("?", 0, 1, 16, "white", "center"))
