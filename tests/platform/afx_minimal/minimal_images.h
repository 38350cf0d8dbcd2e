/*
 * Declares the string arrays that the toolbar and icon tables point at; extern gives these const
 * arrays the external linkage they would otherwise lack.
 */
#pragma once
// The minimal program's toolbar images as XPM rows.

extern const char* const newImage[];
extern const char* const openImage[];
extern const char* const saveImage[];
extern const char* const cutImage[];
extern const char* const copyImage[];
extern const char* const pasteImage[];
extern const char* const printImage[];
extern const char* const aboutImage[];
extern const char* const icon16Image[];
extern const char* const icon32Image[];
extern const char* const icon48Image[];
