#pragma once

// Previews the embed card pages show without a server: the caches the cards read first.
void seedEmbedCardSamples();
